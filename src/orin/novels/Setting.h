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
  // Shown after a line was copied to the clipboard.
  static const LocalizationKey copiedText;
  // How the story window gets the settings window; tests put their own in.
  static std::function<Engine::Task<std::shared_ptr<Engine::Template>>()> configViewFactory;
  // The factory the game starts with: "ConfigView" through the shared window cache.
  static Engine::Task<std::shared_ptr<Engine::Template>> LoadConfigView();
};

}  // namespace Orin::Novels
