/*
 * Turns a scene's generator into a CompiledScript in two passes. The first draws out all commands
 * and rejects null ones; the second walks the list, carrying the still, sound and music forward
 * and recording them at each seekable command. The factories below make the command objects that
 * Execute yields.
 */
#include "orin/novels/Script.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Orin::Novels {

CompiledScript Script::Compile() const {
  std::vector<CommandPtr> commands;
  for (const CommandPtr& command : Execute()) {
    // A script is code: a missing command is its author's slip, caught here rather than as a
    // crash halfway through the scene.
    if (!command) throw std::invalid_argument("script yielded no command at position " + std::to_string(commands.size()));
    commands.push_back(command);
  }

  // Null means none, which is also the state before the first command that sets one.
  std::shared_ptr<INovelImage> still;
  std::shared_ptr<Engine::AudioClip> sound;
  std::shared_ptr<Orin::Music> music;
  std::vector<CompiledScript::Record> records;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    const CommandPtr& command = commands[i];
    // The flag decides, not the pointer: a command that can change a value and returns null clears
    // it. After a looping PlaySound and then a one-shot one, sound is null again.
    if (command->CanChangeImage()) still = command->Image();
    if (command->CanChangeSound()) sound = command->Sound();
    if (command->CanChangeMusic()) music = command->Music();
    // Tested after the three updates, so a record includes its own command's changes. The index i
    // is the command's place in the compiled list.
    if (auto seekable = std::dynamic_pointer_cast<ISeekableCommand>(command))
      records.push_back({static_cast<int>(i), State(still, sound, music), std::move(seekable)});
  }
  return CompiledScript(std::move(commands), std::move(records));
}

// The Novels:: prefix is needed here and below, because inside Script the plain name finds the
// factory, not the command type.
std::shared_ptr<Novels::Wait> Script::Wait(float duration) { return std::make_shared<Novels::Wait>(duration); }

std::shared_ptr<Novels::PlayMusic> Script::PlayMusic(std::shared_ptr<Orin::Music> music) {
  return std::make_shared<Novels::PlayMusic>(std::move(music));
}

std::shared_ptr<Novels::ChangeImage> Script::ChangeImage(std::shared_ptr<INovelImage> sprite) {
  return std::make_shared<Novels::ChangeImage>(std::move(sprite));
}

std::shared_ptr<Novels::FadeIn> Script::FadeIn() { return std::make_shared<Novels::FadeIn>(); }

std::shared_ptr<Novels::FadeOut> Script::FadeOut() { return std::make_shared<Novels::FadeOut>(); }

std::shared_ptr<Novels::Talk> Script::Talk(LocalizationKey characterName, LocalizationKey text, Engine::Color textColor,
                                           std::shared_ptr<INovelImage> talker,
                                           std::shared_ptr<Engine::AudioClip> voice, bool loopVoice) {
  return std::make_shared<Novels::Talk>(std::move(characterName), std::move(text), textColor, std::move(talker),
                                        std::move(voice), loopVoice);
}

std::shared_ptr<Novels::Flash> Script::Flash() { return std::make_shared<Novels::Flash>(); }

std::shared_ptr<Novels::FlashSingle> Script::FlashSingle() { return std::make_shared<Novels::FlashSingle>(); }

std::shared_ptr<Novels::PlaySound> Script::PlaySound(std::shared_ptr<Engine::AudioClip> sound, bool loop) {
  return std::make_shared<Novels::PlaySound>(std::move(sound), loop);
}

std::shared_ptr<Novels::StopVoice> Script::StopVoice() { return std::make_shared<Novels::StopVoice>(); }

}  // namespace Orin::Novels
