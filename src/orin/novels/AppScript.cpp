/*
 * Turns a speaker and a text into a talk command with the right name and colour. Both Talk
 * overloads end in the one taking a LocalizationKey, which looks the colour up and passes
 * everything on to Script::Talk.
 */
#include "orin/novels/AppScript.h"

#include <utility>

#include "orin/novels/ColorUtil.h"

namespace Orin {

const std::map<AppScript::Character, Engine::Color>& AppScript::CharacterColor::CharacterColorMap() {
  // Built on the first call and shared afterwards, so the returned reference stays valid between
  // calls.
  static const std::map<Character, Engine::Color> map = {
      {Character::女, ColorUtil::ConvertFromString("#FFDDEEFF")},
      {Character::男, ColorUtil::ConvertFromString("#DCDEFFFF")},
  };
  return map;
}

std::shared_ptr<Novels::Talk> AppScript::Talk(Character character, const std::string& text,
                                              std::shared_ptr<Novels::INovelImage> talker,
                                              std::shared_ptr<Engine::AudioClip> voice, bool loopVoice) {
  // The wrapped key selects the other overload, so this does not call itself.
  return Talk(character, LocalizationKey::CreateRaw(text), std::move(talker), std::move(voice), loopVoice);
}

std::shared_ptr<Novels::Talk> AppScript::Talk(Character character, LocalizationKey text,
                                              std::shared_ptr<Novels::INovelImage> talker,
                                              std::shared_ptr<Engine::AudioClip> voice, bool loopVoice) {
  const auto& colors = CharacterColor::CharacterColorMap();
  // A lookup by find lets 地の文, which has no entry, fall through to white, where at() would throw.
  const auto found = colors.find(character);
  const Engine::Color color = found != colors.end() ? found->second : Engine::Color::white();
  auto name = LocalizationKey::CreateRaw(character == Character::女 ? HeroineName : "");
  return Script::Talk(std::move(name), std::move(text), color, std::move(talker), std::move(voice), loopVoice);
}

std::shared_ptr<Engine::AudioClip> AppScript::At(const std::vector<std::shared_ptr<Engine::AudioClip>>& clips,
                                                 std::size_t i) {
  // With 13 clips, index 12 gives the last one and 13 gives null.
  return i < clips.size() ? clips[i] : nullptr;
}

}  // namespace Orin
