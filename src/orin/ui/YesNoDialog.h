#pragma once
// A question with two answers, loaded by name ("YesNoDialog") for one question and destroyed
// once answered:
//
//   auto dialog = co_await YesNoDialog::Instantiate();
//   bool yes = co_await dialog->Show(caption, message, yesText, noText);
#include "engine/async/Task.h"
#include "engine/base/Object.h"
#include "orin/ui/DialogBase.h"

namespace Orin {

class YesNoDialog : public DialogBase<bool> {
 public:
  static constexpr const char* AssetName = "YesNoDialog";

  Engine::Ref<Engine::Label> yesLabel;
  Engine::Ref<Engine::Label> noLabel;

  static Engine::Task<Engine::Ref<YesNoDialog>> Instantiate();
  // The window asset's layout.
  static void BuildTemplate(Engine::GameObject& root);

  // True for the positive answer. Called once per dialog.
  Engine::Task<bool> Show(const LocalizationKey& caption, const LocalizationKey& message, const LocalizationKey& yes,
                          const LocalizationKey& no);

  // Close, destroy, then answer: the caller resumes after the window has gone.
  void OnClickedPositiveButton();
  void OnClickedNegativeButton();

 private:
  void Answer(bool value);
};

}  // namespace Orin
