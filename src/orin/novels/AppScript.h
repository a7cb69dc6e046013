#pragma once
// The base of the game's own scripts: it knows who may speak a line (the heroine, the player's
// character, or the narration), the name shown for each and the colour their words are typed
// in, and it turns the scene's story file (StoryFile) into commands. A game script's body is
// its frame around the file's rows:
//
//   co_yield ChangeImage(background);
//   co_yield PlayMusic(music);
//   co_yield FadeIn();
//   for (auto& command : StoryCommands()) co_yield command;   // lines, stills, sounds, flashes
//   co_yield FadeOut();
//
// and a single line may still be written by hand:
//
//   co_yield Talk(女, "勝負よ！", Portrait::キリッ(), voices[0], false);
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "orin/localization/LocalizationKey.h"
#include "orin/novels/Script.h"
#include "orin/novels/StoryFile.h"

namespace Orin {

class Music;

class AppScript : public Novels::Script {
 public:
  enum class Character { 女 = 0, 男 = 1, 地の文 = 2 };

  // The speakers' text colours; narration is white and has no entry.
  struct CharacterColor {
    static const std::map<Character, Engine::Color>& CharacterColorMap();
  };

  // The name shown for the heroine's lines; the others show none.
  static constexpr const char* HeroineName = "ノエラ";

  // A line: the heroine's name for 女 and an empty name otherwise, in the speaker's colour
  // (white without one). The plain text is shown as written, in every language.
  static std::shared_ptr<Novels::Talk> Talk(Character character, const std::string& text,
                                            std::shared_ptr<Novels::INovelImage> talker,
                                            std::shared_ptr<Engine::AudioClip> voice, bool loopVoice);
  static std::shared_ptr<Novels::Talk> Talk(Character character, LocalizationKey text,
                                            std::shared_ptr<Novels::INovelImage> talker,
                                            std::shared_ptr<Engine::AudioClip> voice, bool loopVoice);

  // Set in the asset: the scene's rows, from its story file; empty when the file is missing
  // or broken (the scene then plays its frame alone).
  std::shared_ptr<const Novels::StoryFile> story = std::make_shared<Novels::StoryFile>();

  // What a story file may name: the script's stills and backdrop, its sounds and its music.
  struct Names {
    std::map<std::string, std::shared_ptr<Novels::INovelImage>> images;
    std::map<std::string, std::shared_ptr<Engine::AudioClip>> sounds;
    std::map<std::string, std::shared_ptr<Music>> music;
  };
  virtual Names StoryNames() const { return {}; }

  // Reads the story file story/<script>.tsv and checks its names against the script's; every
  // problem is one log line "file:row:column: what", and a file with any is read as empty.
  static std::shared_ptr<const Novels::StoryFile> ReadStory(const std::string& script, const Names& names);
  static std::shared_ptr<const Novels::StoryFile> CheckStory(Novels::StoryFile story, const Names& names);

 protected:
  // The commands of the story's rows, new objects on every call; the heroine's voiced lines
  // take `voices` in order.
  std::vector<Novels::CommandPtr> StoryCommands(const std::vector<std::shared_ptr<Engine::AudioClip>>& voices) const;

  // The i-th of `clips`, or none past its end, so a script whose asset came with fewer voices
  // than lines plays the rest silently instead of failing.
  static std::shared_ptr<Engine::AudioClip> At(const std::vector<std::shared_ptr<Engine::AudioClip>>& clips,
                                               std::size_t i);
};

}  // namespace Orin
