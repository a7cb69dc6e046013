#pragma once
// The story engine's settings, shared by every story window.
#include <functional>
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "orin/localization/LocalizationKey.h"

namespace Engine {
class Template;
}

namespace Orin::Novels {

struct Setting {
  // The voice player's channel: a new voice on it cuts off the previous one. A constant
  // rather than a string object, so other files' start-up code may use it safely.
  static constexpr const char* voiceCannel = "voice";
  // The automatic mode's speed, 0 (slowest) to 1; the applied settings overwrite it.
  static float normalizedAutoPlaySpeed;
  // Which language the story's lines are shown in: Japanese, as they were written (false, the
  // start), or the interface language where the line has a translation (true). The applied
  // settings overwrite it.
  static bool storyTextInInterfaceLanguage;
  // The typing speed, 0 (slowest) to 1 (a line shows whole at once); at 0.5 each character
  // takes the time its line asks for. Read at every frame, so a change shows on the line
  // being typed.
  static float normalizedTextSpeed;
  // Whether skipping goes on over lines never read ("Skip unread text"); off, it stops at the
  // first of them.
  static bool skipUnread;
  // How long a character takes at the current typing speed, for a line that asks for
  // `secondsPerCharacter` at the middle speed; 0 shows the line whole.
  static float SecondsPerCharacter(float secondsPerCharacter);
  // Shown after a line was copied to the clipboard.
  static const LocalizationKey copiedText;
  // How the story window gets the settings window; tests put their own in.
  static std::function<Engine::Task<std::shared_ptr<Engine::Template>>()> configViewFactory;
  // The factory the game starts with: "ConfigView" through the shared window cache.
  static Engine::Task<std::shared_ptr<Engine::Template>> LoadConfigView();
};

}  // namespace Orin::Novels
