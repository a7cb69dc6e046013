#pragma once
// What the game's scripts are made of, loaded by name for their stored assets: backdrops and
// stills under assets/story/, her story voices under assets/voices/story/, the story's effects
// under assets/sfx/story/ and the music pieces. A missing file gives none, with one log line
// per file and run, and the scene plays on without it.
//
//   script->background = StoryAssets::Backdrop("bg_A");         // story/bg_A.png, not an album still
//   script->image1 = StoryAssets::Still("A_image1");
//   script->story = ...ReadStory("A", names);                   // story/A.tsv
//   script->voices = StoryAssets::Voices("A", *script->story);   // voices/story/A_02, A_05, …
//   script->chime = StoryAssets::Effect("school_chime");
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "orin/novels/StoryFile.h"

namespace Engine {
class AudioClip;
class Sprite;
}  // namespace Engine

namespace Orin {
class CharacterImage;
class Music;
}  // namespace Orin

namespace Orin::Novels::StoryAssets {

// A backdrop: a picture that does not count for the album.
std::shared_ptr<CharacterImage> Backdrop(const std::string& name);
// An album still. Its pixels are decoded while something shows it and let go after. One that
// shows her face also has a look with her glasses, <name>_glasses.
std::shared_ptr<CharacterImage> Still(const std::string& name);
// Whether the still of that name shows her face.
bool ShowsHerFace(std::string_view still);
// A still's small picture for one list ("album", "recollection"), made at the size that list
// draws it (story/thumbs/<list>/<name>, tools/thumbnails); the still itself when it is missing.
std::shared_ptr<Engine::Sprite> Thumbnail(const std::shared_ptr<Engine::Sprite>& still, const std::string& list);
// The script's story file, read as it is (its names are checked by the script); a missing file
// is an empty story with one log line.
Novels::StoryFile Story(const std::string& script);
// The clips of the story's voiced lines, <script>_<line> in line order: one entry per voiced
// line, none for a missing clip, so every later line keeps its own voice.
std::vector<std::shared_ptr<Engine::AudioClip>> Voices(const std::string& script, const Novels::StoryFile& story);
// One story effect.
std::shared_ptr<Engine::AudioClip> Effect(const std::string& file);
// One of the game's music pieces (a name of GameMusic).
std::shared_ptr<Music> Piece(const char* name);

}  // namespace Orin::Novels::StoryAssets
