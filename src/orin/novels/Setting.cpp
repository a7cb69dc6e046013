#include "orin/novels/Setting.h"

#include "engine/assets/Resources.h"
#include "orin/files/WeakCachedResource.h"

namespace Orin::Novels {

float Setting::normalizedAutoPlaySpeed = 0;
bool Setting::storyTextInInterfaceLanguage = false;
const LocalizationKey Setting::copiedText = LocalizationKey::CreateRaw("テキストをコピーしました");
std::function<Engine::Task<std::shared_ptr<Engine::Template>>()> Setting::configViewFactory = &Setting::LoadConfigView;

Engine::Task<std::shared_ptr<Engine::Template>> Setting::LoadConfigView() {
  return Files::WeakCachedResource<Engine::Template>::LoadAsync("ConfigView");
}

}  // namespace Orin::Novels
