#include "orin/ui/SelectDialog.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "orin/input/KeyBindButtons.h"
#include "orin/input/KeyNavigator.h"
#include "orin/ui/PhoneLayout.h"

namespace Orin {

namespace {

constexpr float Width = Style::DialogSize.x;
// A choice grows by a tenth under the pointer, and the key frame (8 clear, a 6-unit border and
// a 6-unit glow) follows it: even then both stay inside the panel's inner line.
constexpr float HoveredScale = 1.1f;
constexpr float FrameReach = 8 + 6 + 6;
constexpr float ListWidth =
    static_cast<int>((Width - 2 * (Style::PanelOuterLine + Style::PanelGap + Style::PanelInnerLine + FrameReach)) / HoveredScale);
constexpr float ChoiceHeight = Style::ButtonSize.y;
// On a phone the choices stand further apart, a fingertip's tap each.
float ChoiceGap() { return Ui::ForScreen(Style::ChoiceGap, Engine::TouchTargets::FingerSize - ChoiceHeight + 4); }
float ChoiceStep() { return ChoiceHeight + ChoiceGap(); }
constexpr float MessageHeight = 120;
// Caption and separator, the message, the gap before the list, and the bottom padding.
constexpr float ListTop = DialogLayout::MessageTop + MessageHeight + 24;
constexpr float FixedHeight = ListTop + Style::PanelPaddingY;
constexpr float CloseSize = 64;

Engine::Task<> CloseAndCancel(Engine::Ref<Engine::GameObject> window, Engine::Ref<Engine::GameObject> root,
                              Engine::CompletionSource<std::optional<std::int32_t>> answer) {
  co_await UIUtil::CloseWindow(window);
  Engine::Object::Destroy(root.Get());
  answer.TrySetResult(std::nullopt);
}

Engine::Task<> DiscardChoice(Engine::Task<std::optional<std::int32_t>> choosing) { co_await choosing; }

// The first label of the object's hierarchy: the object itself first, then below it.
Engine::Label* FirstLabel(Engine::GameObject& object) {
  if (auto* own = object.GetComponent<Engine::Label>()) return own;
  return object.GetComponentInChildren<Engine::Label>(true);
}

}  // namespace

Engine::Task<Engine::Ref<SelectDialog>> SelectDialog::Instantiate() {
  return UIUtil::InstantiateWindow<SelectDialog>(AssetName);
}

void SelectDialog::BuildTemplate(Engine::GameObject& root) {
  auto* dialog = root.AddComponent<SelectDialog>();
  Engine::Ref<SelectDialog> self(dialog);
  dialog->choice = std::move(Ui::Button("Choice", "").At(Ui::Anchor::Top, {0, 0}).Size(ListWidth, ChoiceHeight));
  DialogLayout::Root(AssetName)
      .Child(DialogLayout::Window(dialog->window, dialog->caption, dialog->message, {Width, FixedHeight + ChoiceHeight}, 0,
                                  MessageHeight)
                 .Children({
                     Ui::Button("CancelButton", "×", [self] { if (self) self->OnCanceled(); })
                         .At(Ui::Anchor::TopRight, {-24, -24})
                         .Size(CloseSize, CloseSize)
                         .With<CancelKeyButton>(),
                     Ui::Group("Choices")
                         .At(Ui::Anchor::Top, {0, -ListTop})
                         .Size(ListWidth, ChoiceHeight)
                         .Child(Ui::Node(dialog->choice).Active(false).Bind(dialog->buttonTemplate)),
                 }))
      .ApplyTo(root);
  KeyNavigator::Attach(root);
}

Engine::Task<std::optional<std::int32_t>> SelectDialog::Show(const LocalizationKey& captionKey,
                                                             const LocalizationKey& messageKey,
                                                             const std::vector<LocalizationKey>& buttons) {
  auto answer = Begin(captionKey, messageKey);
  if (Engine::Button* templateButton = buttonTemplate.Get()) {
    Engine::GameObject* list = templateButton->gameObject().parent();
    Engine::Ref<SelectDialog> self(this);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      Engine::GameObject* copy = Ui::Build(*list, choice);
      Engine::RectTransform::Of(*copy).SetAnchoredPosition({0, -ChoiceStep() * static_cast<float>(i)});
      auto index = static_cast<std::int32_t>(i);
      copy->GetComponent<Engine::Button>()->onClick.AddListener([self, index] {
        if (self) self->OnChose(index);
      });
      if (Engine::Label* label = FirstLabel(*copy)) label->SetText(buttons[i].Localize());
      copy->SetActive(true);
      // The keys start on the chosen one, else on the first.
      const bool start = index == focused || (i == 0 && (focused < 0 || focused >= static_cast<std::int32_t>(buttons.size())));
      if (start)
        if (auto* nav = gameObject().GetComponentInChildren<KeyNavigator>())
          nav->firstSelected = copy->GetComponent<Engine::Button>();
    }
  }
  // The panel grows with the choices, up to the tallest a window may be.
  if (Engine::GameObject* panel = window.Get()) {
    const auto n = static_cast<float>(std::max<std::size_t>(buttons.size(), 1));
    const float height = std::min(Style::DialogMaxHeight, FixedHeight + n * ChoiceStep() - ChoiceGap());
    Engine::RectTransform::Of(*panel).SetSizeDelta({Width, height});
  }
  return OpenAndWait(window, answer);
}

Engine::Task<> SelectDialog::Show(const LocalizationKey& captionKey, const LocalizationKey& messageKey,
                                  const LocalizationKey& button) {
  return DiscardChoice(Show(captionKey, messageKey, std::vector<LocalizationKey>{button}));
}

void SelectDialog::OnChose(std::int32_t index) {
  if (!completion) return;
  // No closing animation: the choice is the answer, and the window goes at once.
  Engine::Object::Destroy(&gameObject());
  completion->TrySetResult(index);
}

void SelectDialog::OnCanceled() {
  if (!completion) return;
  StartTask(CloseAndCancel(window, Engine::Ref<Engine::GameObject>(&gameObject()), *completion)).Forget();
}

}  // namespace Orin
