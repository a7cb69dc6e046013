#pragma once
// A message with one button, loaded by name ("NoticeDialog") for one message and destroyed
// once closed. Its caller resumes at the click, while the window is still closing.
#include "engine/async/Task.h"
#include "engine/base/Object.h"
#include "orin/ui/DialogBase.h"

namespace Orin {

class NoticeDialog : public DialogBase<void> {
 public:
  static constexpr const char* AssetName = "NoticeDialog";

  static Engine::Task<Engine::Ref<NoticeDialog>> Instantiate();
  static void BuildTemplate(Engine::GameObject& root);

  Engine::Task<> Show(const LocalizationKey& caption, const LocalizationKey& message);

  void OnClicked();
};

}  // namespace Orin
