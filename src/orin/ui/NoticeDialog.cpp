/*
 * Builds the one-button message window, opens it with or without details, and closes it on the
 * click. BuildTemplate lays out the hierarchy and binds its labels to the dialog's fields, which
 * Show then fills before opening the window. OnClicked completes the task Show returned first, and
 * only then starts the closing, which ends by destroying the whole object.
 */
#include "orin/ui/NoticeDialog.h"

#include <optional>

#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Button.h"
#include "orin/input/KeyBindButtons.h"
#include "orin/input/KeyNavigator.h"

namespace Orin {

namespace {

// Takes its references by value, since the coroutine outlives the click handler that starts it.
// The root goes only after the closing has finished, because the window being closed is part of
// it.
Engine::Task<> CloseAndDestroy(Engine::Ref<Engine::GameObject> window, Engine::Ref<Engine::GameObject> root) {
  co_await UIUtil::CloseWindow(window);
  Engine::Object::Destroy(root.Get());
}

// Height of the button's centre above the window's lower edge: with a button 80 high it spans 40
// to 120, and the details end 32 higher, at 152.
constexpr float ButtonY = 80;
// With details: the message keeps a line's height under the caption, the details the rest.
constexpr float MessageLineHeight = 64;
constexpr float DetailsGap = 0;
constexpr int DetailsFontSize = 28;

}  // namespace

Engine::Task<Engine::Ref<NoticeDialog>> NoticeDialog::Instantiate() {
  return UIUtil::InstantiateWindow<NoticeDialog>(AssetName);
}

void NoticeDialog::BuildTemplate(Engine::GameObject& root) {
  auto* dialog = root.AddComponent<NoticeDialog>();
  // The click handler holds this reference rather than the raw pointer, so a click after the
  // dialog is gone does nothing.
  Engine::Ref<NoticeDialog> self(dialog);
  DialogLayout::Root(AssetName)
      .Child(DialogLayout::Window(dialog->window, dialog->caption, dialog->message, Style::DialogSize,
                                  ButtonY + Style::ButtonSize.y / 2 + 40)
                 .Child(Ui::Button("Button", "OK", [self] { if (self) self->OnClicked(); })
                            .At(Ui::Anchor::Bottom, {0, ButtonY - Style::ButtonSize.y / 2})
                            .With<SubmitKeyButton>()
                            // In front of the confirm key on the same button, which blocks.
                            .With<CancelKeyButton>([](CancelKeyButton& cancel) { cancel.orderInObject = 1; }))
                 .Child(Ui::Text("Details", "", Style::Body)
                            .Fill(Style::PanelPaddingX, ButtonY + Style::ButtonSize.y / 2 + 32, Style::PanelPaddingX,
                                  DialogLayout::MessageTop + MessageLineHeight + DetailsGap)
                            .FontSize(DetailsFontSize)
                            .Align(Engine::TextAnchor::MiddleCenter)
                            .Active(false)
                            .Bind(dialog->details)))
      .ApplyTo(root);
  // Looked up only after ApplyTo, which creates the button.
  Engine::GameObject* ok = root.Find("Window/Button");
  KeyNavigator::Attach(root).firstSelected = ok ? ok->GetComponent<Engine::Button>() : nullptr;
}

Engine::Task<> NoticeDialog::Show(const LocalizationKey& captionKey, const LocalizationKey& messageKey) {
  return OpenAndWait(window, Begin(captionKey, messageKey));
}

Engine::Task<> NoticeDialog::Show(const LocalizationKey& captionKey, const LocalizationKey& messageKey,
                                  const std::string& detailsText) {
  // If either label is missing or the details are empty, the template's plain layout stays.
  Engine::Label* lines = details.Get();
  Engine::Label* text = message.Get();
  if (lines && text && !detailsText.empty()) {
    // The message moves up into one line's height under the caption.
    auto& rect = Engine::RectTransform::Of(text->gameObject());
    // Read before the anchors change, so that the side insets carry over.
    const float left = rect.offsetMin().x, right = rect.offsetMax().x;
    // Both anchors lie on the top edge, so the vertical offsets below count down from it and their
    // difference is the 64-unit line.
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetOffsetMin({left, -(DialogLayout::MessageTop + MessageLineHeight)});
    rect.SetOffsetMax({right, -DialogLayout::MessageTop});
    text->SetAlignment(Engine::TextAnchor::MiddleCenter);
    lines->SetVerticalOverflow(Engine::VerticalWrapMode::Overflow);
    lines->SetText(detailsText);
    lines->gameObject().SetActive(true);
  }
  return OpenAndWait(window, Begin(captionKey, messageKey));
}

void NoticeDialog::OnClicked() {
  if (!completion) return;
  // The caller goes on at once; the window closes behind it.
  std::optional<Engine::CompletionSource<>> answer = completion;
  // Both references are taken before the result is set, as the caller may then run on.
  Engine::Ref<Engine::GameObject> panel = window;
  Engine::Ref<Engine::GameObject> root(&gameObject());
  answer->TrySetResult();
  StartTask(CloseAndDestroy(panel, root)).Forget();
}

}  // namespace Orin
