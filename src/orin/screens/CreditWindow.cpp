#include "orin/screens/CreditWindow.h"

#include <algorithm>
#include <cmath>

#include "engine/async/Awaitables.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "orin/input/KeyBindButtons.h"
#include "orin/input/KeyBindEvent.h"
#include "orin/input/KeyNames.h"
#include "orin/input/KeyNavigator.h"
#include "orin/ui/DialogBase.h"
#include "orin/ui/UIUtil.h"
#include "orin/screens/ScreenLayout.h"

namespace Orin {

namespace {
constexpr Engine::Vector2 WindowSize = Style::FullWindowSize;
constexpr float ButtonBottom = 56;  // the close button's bottom edge
// The text ends this far above the window's bottom edge, clear of the close button.
constexpr float TextBottom = ButtonBottom + Style::ButtonSize.y + 32;
constexpr float KeyStep = 240;
// The right stick pushed all the way scrolls this far each second.
constexpr float StickSpeed = 1600;

// Up and down scroll the text by a few lines, Page Up and Page Down by a page, the right stick
// smoothly: for a reader without a wheel.
class ScrollKeys : public KeyBind {
 public:
  Engine::Ref<Engine::ScrollRect> scroll;
  bool OnKeyDown(const std::string& key) override {
    Engine::ScrollRect* s = scroll.Get();
    if (!s || !s->content() || !s->viewport()) return false;
    const float page = s->viewport()->rect().height * 0.9f;
    float by = 0;
    if (key == KeyNames::Up) by = KeyStep;
    else if (key == KeyNames::Down) by = -KeyStep;
    else if (key == KeyNames::PageUp) by = page;
    else if (key == KeyNames::PageDown) by = -page;
    else return false;
    ScrollBy(*s, by);
    return true;
  }
  bool OnAxis(const AxisPositions& axes) override {
    Engine::ScrollRect* s = scroll.Get();
    const float v = axes.Get(KeyNames::ScrollVertical);
    if (!s || !s->content() || !s->viewport() || std::fabs(v) < 0.2f) return false;
    ScrollBy(*s, v * StickSpeed * static_cast<float>(Engine::Time::unscaledDeltaTime()));
    return true;
  }

 private:
  static void ScrollBy(Engine::ScrollRect& s, float units) {
    const float hidden = s.content()->rect().height - s.viewport()->rect().height;
    if (hidden <= 0) return;
    s.StopMovement();
    s.SetVerticalNormalizedPosition(std::clamp(s.verticalNormalizedPosition() + units / hidden, 0.0f, 1.0f));
  }
};

}  // namespace

void CreditWindow::Build(Engine::GameObject& root) {
  auto* credits = root.AddComponent<CreditWindow>();
  Engine::Ref<CreditWindow> self(credits);
  struct Parts {
    Engine::RectTransform* viewport = nullptr;
    Engine::RectTransform* content = nullptr;
  };
  auto parts = std::make_shared<Parts>();

  DialogLayout::Root(WindowName)
      .Child(Ui::Panel("Window").At(Ui::Anchor::Center).Size(WindowSize).Children({
          ScreenLayout::Caption("", WindowSize.x, &credits->caption),
          Ui::Image("Viewport", Engine::Color::clear())
              .Fill(ScreenLayout::Inset, TextBottom, ScreenLayout::Inset, ScreenLayout::ContentTop)
              .Raycast(true)
              .With<Engine::RectMask2D>()
              .Then([parts](Engine::GameObject& o) { parts->viewport = &Engine::RectTransform::Of(o); })
              .Child(Ui::Text("Text", "", Style::Body)
                         .Align(Engine::TextAnchor::UpperCenter)
                         .Bind(credits->text)
                         .Then([parts](Engine::GameObject& o) {
                           // Pinned to the top of the viewport, as wide as it, as tall as the text.
                           auto& rect = Engine::RectTransform::Of(o);
                           rect.SetAnchors({0, 1}, {1, 1});
                           rect.SetPivot({0.5f, 1});
                           rect.SetAnchoredPosition({0, 0});
                           rect.SetSizeDelta({0, 0});
                           o.AddComponent<Engine::ContentSizeFitter>()->verticalFit =
                               Engine::ContentSizeFitter::FitMode::PreferredSize;
                           parts->content = &rect;
                         })),
          ScreenLayout::Localized(Ui::Button("CloseButton", "", [self] {
                                    if (self) self->OnCanceled();
                                  })
                                      .At(Ui::Anchor::Bottom, {0, ButtonBottom})
                                      .With<CancelKeyButton>()
                                      .With<SubmitKeyButton>(),
                                  "Config.Close"),
      }).After([parts, self](Ui::Built& b) {
        Engine::ScrollRect& scroll = ScreenLayout::VerticalScroll(b.object, parts->viewport, parts->content);
        if (self) self->window = Engine::Ref<Engine::ScrollRect>(&scroll);
      }))
      .ApplyTo(root);
  // Nothing behind the credits hears a key; the close button is framed as the window opens,
  // and the arrows scroll the text rather than move the frame (there is nothing else to go to).
  KeyNavigator& nav = KeyNavigator::Attach(root);
  if (Engine::GameObject* close = root.Find("Window/CloseButton")) nav.firstSelected = close->GetComponent<Engine::Button>();
  auto* keys = nav.gameObject().AddComponent<ScrollKeys>();
  keys->scroll = credits->window;
  keys->orderInObject = 1;  // before the navigator on the same object
}

Engine::Task<> CreditWindow::Instantiate(LocalizationKey captionKey, LocalizationKey textKey) {
  // Clicks are held back while the window loads, and let go on every way out.
  Engine::Ref<CreditWindow> credits = co_await UIUtil::InstantiateWindow<CreditWindow>(WindowName);
  if (Engine::Label* label = credits->text.Get()) label->SetText(textKey.Localize());
  if (Engine::Label* label = credits->caption.Get()) label->SetText(captionKey.Localize());
  // Polled rather than awaited through a condition: the window goes by itself.
  while (credits) co_await Engine::Yield(Engine::Phase::Update);
}

void CreditWindow::Start() {
  Engine::ScrollRect* scroll = window.Get();
  if (!scroll) return;
  scroll->SetVerticalNormalizedPosition(1);
  StartTask(UIUtil::OpenWindow(Engine::Ref<Engine::GameObject>(&scroll->gameObject()))).Forget();
}

void CreditWindow::OnCanceled() {
  if (closing) return;
  closing = true;
  StartTask(Close(Engine::Ref<CreditWindow>(this))).Forget();
}

Engine::Task<> CreditWindow::Close(Engine::Ref<CreditWindow> self) {
  Engine::ScrollRect* scroll = self->window.Get();
  if (scroll) co_await UIUtil::CloseWindow(Engine::Ref<Engine::GameObject>(&scroll->gameObject()));
  if (self) Engine::Object::Destroy(&self->gameObject());
}

}  // namespace Orin
