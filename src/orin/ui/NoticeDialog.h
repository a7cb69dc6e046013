#pragma once
// A message with one button, loaded by name ("NoticeDialog") for one message and destroyed
// once closed. Its caller resumes at the click, while the window is still closing.
#include <string>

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
  // The same with a few lines of details under the message (a game's figures), in a smaller
  // text; the message keeps the upper part of the panel.
  Engine::Task<> Show(const LocalizationKey& caption, const LocalizationKey& message, const std::string& details);

  // Set in the asset: the details' label, hidden while there are none.
  Engine::Ref<Engine::Label> details;

  void OnClicked();
};

}  // namespace Orin
