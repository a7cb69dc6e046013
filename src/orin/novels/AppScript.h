#pragma once
// The base of the game's own scripts: it knows who may speak a line (the heroine, the player's
// character, or the narration), the name shown for each and the colour their words are typed
// in. A game script writes its lines as
//
//   co_yield Talk(女, "勝負よ！", Portrait::キリッ(), Voice(0), false);
//   co_yield Talk(地の文, "風が強い。", Portrait::通常(), nullptr, false);
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "orin/localization/LocalizationKey.h"
#include "orin/novels/Script.h"

namespace Orin {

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

 protected:
  // The i-th of `clips`, or none past its end, so a script whose asset came with fewer voices
  // than lines plays the rest silently instead of failing.
  static std::shared_ptr<Engine::AudioClip> At(const std::vector<std::shared_ptr<Engine::AudioClip>>& clips,
                                               std::size_t i);
};

}  // namespace Orin
