/*
 * Asks a question with two buttons and turns the click into the bool the caller awaits.
 * BuildTemplate lays out the window and ties both buttons to the component; Show fills in the
 * texts, opens the window and returns the task that carries the answer. A click goes through
 * Answer to CloseAndAnswer, which completes that task.
 */
#include "orin/ui/YesNoDialog.h"

#include "engine/ui/Label.h"
#include "engine/ui/Button.h"
#include "orin/input/KeyBindButtons.h"
#include "orin/input/KeyNavigator.h"

namespace Orin {

namespace {

Engine::Task<> CloseAndAnswer(Engine::Ref<Engine::GameObject> window, Engine::Ref<Engine::GameObject> root,
                              Engine::CompletionSource<bool> answer, bool value) {
  co_await UIUtil::CloseWindow(window);
  Engine::Object::Destroy(root.Get());
  // Nothing may be awaited between Destroy and this line: the task is bound to the dialog being
  // destroyed and would be cancelled at its next wait, leaving the caller without an answer.
  answer.TrySetResult(value);
}

constexpr float ButtonY = 80;
// Half the distance between the button centres: a width of 200 and a gap of 40 would give 120, so
// centres at -120 and 120 leave just the gap between the buttons.
constexpr float ButtonX = (Style::ButtonSize.x + Style::ButtonGap) / 2;

}  // namespace

Engine::Task<Engine::Ref<YesNoDialog>> YesNoDialog::Instantiate() {
  return UIUtil::InstantiateWindow<YesNoDialog>(AssetName);
}

void YesNoDialog::BuildTemplate(Engine::GameObject& root) {
  auto* dialog = root.AddComponent<YesNoDialog>();
  // The click handlers hold this reference and test it, so a click that comes after the dialog has
  // gone does nothing.
  Engine::Ref<YesNoDialog> self(dialog);
  DialogLayout::Root(AssetName)
      .Child(DialogLayout::Window(dialog->window, dialog->caption, dialog->message, Style::DialogSize,
                                  ButtonY + Style::ButtonSize.y / 2 + 40)
                 .Children({
                     Ui::Button("PositiveButton", "", [self] { if (self) self->OnClickedPositiveButton(); })
                         .At(Ui::Anchor::Bottom, {-ButtonX, ButtonY - Style::ButtonSize.y / 2})
                         .With<SubmitKeyButton>()
                         .Bind(dialog->yesLabel),
                     Ui::Button("NegativeButton", "", [self] { if (self) self->OnClickedNegativeButton(); })
                         .At(Ui::Anchor::Bottom, {ButtonX, ButtonY - Style::ButtonSize.y / 2})
                         .With<CancelKeyButton>()
                         .Bind(dialog->noLabel),
                 }))
      .ApplyTo(root);
  // A question opens on its safe answer: a quick Enter never quits or restarts by accident.
  Engine::GameObject* no = root.Find("Window/NegativeButton");
  KeyNavigator::Attach(root).firstSelected = no ? no->GetComponent<Engine::Button>() : nullptr;
}

Engine::Task<bool> YesNoDialog::Show(const LocalizationKey& captionKey, const LocalizationKey& messageKey,
                                     const LocalizationKey& yes, const LocalizationKey& no) {
  Engine::CompletionSource<bool> answer = Begin(captionKey, messageKey);
  if (yesLabel) yesLabel->SetText(yes.Localize());
  if (noLabel) noLabel->SetText(no.Localize());
  return OpenAndWait(window, answer);
}

void YesNoDialog::OnClickedPositiveButton() { Answer(true); }
void YesNoDialog::OnClickedNegativeButton() { Answer(false); }

void YesNoDialog::Answer(bool value) {
  // Without a completion nobody is waiting for an answer, so the click is dropped.
  if (!completion) return;
  StartTask(CloseAndAnswer(window, Engine::Ref<Engine::GameObject>(&gameObject()), *completion, value)).Forget();
}

}  // namespace Orin
