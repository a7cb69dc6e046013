/*
 * Holds the starting values of the settings the story windows share, scales a line's typing time
 * by the speed setting, and supplies the default loader for the settings window.
 */
#include "orin/novels/Setting.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Resources.h"
#include "orin/files/WeakCachedResource.h"

namespace Orin::Novels {

float Setting::normalizedAutoPlaySpeed = 0;
bool Setting::storyTextInInterfaceLanguage = false;
float Setting::normalizedTextSpeed = 0.5f;
bool Setting::skipUnread = false;

float Setting::SecondsPerCharacter(float secondsPerCharacter) {
  const float speed = std::clamp(normalizedTextSpeed, 0.0f, 1.0f);
  // Exactly 0 makes the talk window finish the line at once; the curve below would still give
  // 0.005 s for a 0.02 s line.
  if (speed >= 1) return 0;
  // Four times as slow at the bottom, four times as quick just under the top.
  return secondsPerCharacter * std::exp2((0.5f - speed) * 4);
}
const LocalizationKey Setting::copiedText = LocalizationKey::CreateRaw("テキストをコピーしました");
std::function<Engine::Task<std::shared_ptr<Engine::Template>>()> Setting::configViewFactory = &Setting::LoadConfigView;

Engine::Task<std::shared_ptr<Engine::Template>> Setting::LoadConfigView() {
  return Files::WeakCachedResource<Engine::Template>::LoadAsync("ConfigView");
}

}  // namespace Orin::Novels
