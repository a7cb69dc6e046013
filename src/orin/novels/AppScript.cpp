/*
 * Turns the rows of a story file into the commands a script plays. ReadStory loads the file and
 * CheckStory tests the names in it against the portraits and the script's own assets; one error
 * empties the story. StoryCommands later walks the rows in order, resolves the same names through
 * StoryNames and pairs voiced lines with clips by position. The story must be set by then, and
 * StoryNames should still offer what it offered at the check.
 */
#include "orin/novels/AppScript.h"

#include <utility>
#include <variant>

#include "engine/base/Log.h"
#include "orin/novels/ColorUtil.h"
#include "orin/novels/Portrait.h"
#include "orin/novels/StoryAssets.h"
#include "orin/novels/StoryText.h"

namespace Orin {

const std::map<AppScript::Character, Engine::Color>& AppScript::CharacterColor::CharacterColorMap() {
  static const std::map<Character, Engine::Color> map = {
      {Character::女, ColorUtil::ConvertFromString("#FFDDEEFF")},
      {Character::男, ColorUtil::ConvertFromString("#DCDEFFFF")},
  };
  return map;
}

std::shared_ptr<Novels::Talk> AppScript::Talk(Character character, const std::string& text,
                                              std::shared_ptr<Novels::INovelImage> talker,
                                              std::shared_ptr<Engine::AudioClip> voice, bool loopVoice) {
  return Talk(character, LocalizationKey::CreateRaw(text), std::move(talker), std::move(voice), loopVoice);
}

std::shared_ptr<Novels::Talk> AppScript::Talk(Character character, LocalizationKey text,
                                              std::shared_ptr<Novels::INovelImage> talker,
                                              std::shared_ptr<Engine::AudioClip> voice, bool loopVoice) {
  const auto& colors = CharacterColor::CharacterColorMap();
  const auto found = colors.find(character);
  // A character without an entry in the map, such as 地の文, speaks in white.
  const Engine::Color color = found != colors.end() ? found->second : Engine::Color::white();
  // Only 女 gets a name here; for the others it is the empty text.
  auto name = LocalizationKey::CreateRaw(character == Character::女 ? HeroineName : "");
  return Script::Talk(std::move(name), std::move(text), color, std::move(talker), std::move(voice), loopVoice);
}

namespace {

// Any other speaker text, even a misspelt one, counts as 地の文; CheckStory does not test the
// speaker.
AppScript::Character CharacterOf(const std::string& speaker) {
  if (speaker == "女") return AppScript::Character::女;
  if (speaker == "男") return AppScript::Character::男;
  return AppScript::Character::地の文;
}

// Her name as the story text shows it: the name follows the line's language.
const LocalizationKey& HeroineNameKey() {
  static const LocalizationKey name = Novels::StoryText::Key({AppScript::HeroineName, "Noela", "诺艾拉", "諾艾拉"});
  return name;
}

// An empty name passes, so a command may leave its asset out; StoryCommands then finds no entry
// for it and hands on a null pointer, unless the script lists an asset under the empty name.
template <class T>
bool Has(const std::map<std::string, T>& names, const std::string& name) {
  return name.empty() || names.contains(name);
}

}  // namespace

std::shared_ptr<const Novels::StoryFile> AppScript::ReadStory(const std::string& script, const Names& names) {
  return CheckStory(Novels::StoryAssets::Story(script), names);
}

// Takes the story by value because it adds errors of its own and may drop the rows. Errors are
// gathered over all rows before they are logged, so one run shows them together.
std::shared_ptr<const Novels::StoryFile> AppScript::CheckStory(Novels::StoryFile story, const Names& names) {
  for (const Novels::StoryFile::Row& row : story.rows) {
    if (const auto* line = std::get_if<Novels::StoryFile::Line>(&row)) {
      if (!Portrait::Instance()->Find(line->picture))
        story.errors.push_back({story.file, line->row, 2, "unknown picture " + line->picture});
      continue;
    }
    const auto& command = std::get<Novels::StoryFile::Command>(row);
    const bool known = command.name == "ChangeImage" ? Has(names.images, command.argument)
                       : command.name == "PlaySound" ? Has(names.sounds, command.argument)
                       : command.name == "PlayMusic" ? Has(names.music, command.argument)
                                                     : true;
    if (!known) story.errors.push_back({story.file, command.row, 3, "the script has no " + command.argument});
  }
  for (const auto& error : story.errors) Engine::Log::Warning(error.ToString());
  // Errors the story arrived with count as well. With even one, the row list is emptied, so
  // StoryCommands returns no commands rather than part of a story.
  if (!story.errors.empty()) story.rows.clear();
  return std::make_shared<const Novels::StoryFile>(std::move(story));
}

std::vector<Novels::CommandPtr> AppScript::StoryCommands(
    const std::vector<std::shared_ptr<Engine::AudioClip>>& voices) const {
  const Names names = StoryNames();
  auto find = [](const auto& map, const std::string& name) {
    auto found = map.find(name);
    return found != map.end() ? found->second : nullptr;
  };
  std::vector<Novels::CommandPtr> commands;
  std::size_t voice = 0;
  for (const Novels::StoryFile::Row& row : story->rows) {
    if (const auto* line = std::get_if<Novels::StoryFile::Line>(&row)) {
      const Character character = CharacterOf(line->speaker);
      // The counter moves only on voiced lines: for voiced, silent, voiced the clips are
      // voices[0], none and voices[1]. A voiced line added in the middle therefore shifts the
      // clips of those after it.
      auto talk = Talk(character, Novels::StoryText::Key(line->texts), Portrait::Instance()->Find(line->picture),
                       line->Voiced() ? At(voices, voice++) : nullptr, false);
      // Talk named her with the raw HeroineName, so the command is built again with the translated
      // key and its other parts carried over.
      if (character == Character::女)
        talk = Script::Talk(HeroineNameKey(), talk->Text(), talk->TextColor(), talk->Talker(), talk->Voice(), false);
      commands.push_back(std::move(talk));
      continue;
    }
    const auto& command = std::get<Novels::StoryFile::Command>(row);
    // A new command needs a branch here, and one in CheckStory if its argument names an asset; a
    // name without a branch adds nothing to the list.
    if (command.name == "ChangeImage")
      commands.push_back(ChangeImage(find(names.images, command.argument)));
    else if (command.name == "PlaySound")
      commands.push_back(PlaySound(find(names.sounds, command.argument), command.loop));
    else if (command.name == "PlayMusic")
      commands.push_back(PlayMusic(find(names.music, command.argument)));
    else if (command.name == "Wait")
      commands.push_back(Wait(command.seconds));
    else if (command.name == "Flash")
      commands.push_back(Flash());
    else if (command.name == "FlashSingle")
      commands.push_back(FlashSingle());
    else if (command.name == "StopVoice")
      commands.push_back(StopVoice());
  }
  return commands;
}

// An index past the end gives null, so a voiced line without a clip still gets its talk command.
std::shared_ptr<Engine::AudioClip> AppScript::At(const std::vector<std::shared_ptr<Engine::AudioClip>>& clips,
                                                 std::size_t i) {
  return i < clips.size() ? clips[i] : nullptr;
}

}  // namespace Orin
