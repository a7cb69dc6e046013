#include "orin/novels/StoryAssets.h"

#include <set>
#include <string_view>

#include "engine/assets/AssetPacks.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "orin/novels/CharacterImage.h"
#include "orin/sound/GameMusic.h"
#include "orin/sound/Music.h"
#include "orin/sound/MusicStore.h"

namespace Orin::Novels::StoryAssets {

namespace {

// Script assets are made again after the registry lets them go: say each gap once a run.
// A file of an asset pack not fetched yet is on its way, not missing: the game fetches the
// pack before it shows the scene.
void ReportMissing(const std::string& what, const std::string& path) {
  if (Engine::Resources::Registry().packs().Pending(path)) return;
  static std::set<std::string> reported;
  if (reported.insert(path).second) Engine::Log::Warning("missing " + what + " " + path);
}

std::shared_ptr<CharacterImage> Picture(const std::string& name, bool album) {
  const std::string path = "story/" + name;
  auto sprite = Engine::Resources::Load<Engine::Sprite>(path);
  if (!sprite) ReportMissing("picture", path);
  auto picture = std::make_shared<CharacterImage>(std::move(sprite), album);
  if (ShowsHerFace(name)) {
    picture->lookFiles[Wardrobe::Look(Outfit::Uniform, true)] = path + "_glasses";
    Wardrobe::Track(picture);
  }
  return picture;
}

std::shared_ptr<Engine::AudioClip> Clip(const std::string& what, const std::string& path) {
  auto clip = Engine::Resources::Load<Engine::AudioClip>(path);
  if (!clip) ReportMissing(what, path);
  return clip;
}

}  // namespace

bool ShowsHerFace(std::string_view still) {
  static constexpr std::string_view faces[] = {"A_image1", "A_image2", "A_image3", "B_image1",
                                               "B_image3", "C_image2", "C_image3"};
  for (std::string_view face : faces)
    if (face == still) return true;
  return false;
}

std::shared_ptr<CharacterImage> Backdrop(const std::string& name) { return Picture(name, false); }

std::shared_ptr<CharacterImage> Still(const std::string& name) {
  auto still = Picture(name, true);
  // Shown now and then, whole screen: decoded while a window shows it, let go after; its
  // glasses look too, when it is loaded.
  still->releasable = true;
  if (still->defaultImage) still->defaultImage->SetReleasable();
  return still;
}

std::shared_ptr<Engine::Sprite> Thumbnail(const std::shared_ptr<Engine::Sprite>& still, const std::string& list) {
  if (!still || still->name().empty()) return still;  // a picture of no file has none
  const std::string& name = still->name();
  const std::string path = "story/thumbs/" + list + "/" + name.substr(name.find_last_of('/') + 1);
  auto thumbnail = Engine::Resources::Load<Engine::Sprite>(path);
  if (!thumbnail) {
    ReportMissing("thumbnail", path);
    return still;  // the whole still, scaled down: slower, but the list still shows it
  }
  thumbnail->SetReleasable();
  return thumbnail;
}

Novels::StoryFile Story(const std::string& script) {
  const std::string path = "story/" + script;
  auto text = Engine::Resources::Load<Engine::TextAsset>(path);
  if (!text) {
    ReportMissing("story", path);
    Novels::StoryFile empty;
    empty.file = path + ".tsv";
    return empty;
  }
  return Novels::StoryFile::Parse(path + ".tsv", text->text);
}

std::vector<std::shared_ptr<Engine::AudioClip>> Voices(const std::string& script, const Novels::StoryFile& story) {
  std::vector<std::shared_ptr<Engine::AudioClip>> voices;
  for (const Novels::StoryFile::Line* line : story.Lines())
    if (line->Voiced()) voices.push_back(Clip("voice", "voices/story/" + Novels::StoryFile::ClipName(script, line->number)));
  return voices;
}

std::shared_ptr<Engine::AudioClip> Effect(const std::string& file) { return Clip("sound", "sfx/story/" + file); }

std::shared_ptr<Music> Piece(const char* name) {
  auto music = GameMusic::Store()->Get(name);
  if (!music) ReportMissing("music", name);
  return music;
}

}  // namespace Orin::Novels::StoryAssets
