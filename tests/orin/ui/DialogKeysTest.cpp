/*
 * Sends key presses through a fake input source to dialogs opened over a screen, and checks which
 * of the two answers. The screen's buttons count their clicks, while each dialog's Show returns a
 * task that holds the answer. A test opens a dialog, shows it, lets the opening animation end,
 * taps keys, then reads the task and the counts. The scenes and dialog templates are registered
 * before the app starts, and the fake source is put in place after that, once the key observer
 * exists.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "orin/input/FakeInput.h"
#include "orin/input/KeyBindButtons.h"
#include "orin/input/KeyNavigator.h"
#include "orin/input/SelectionHighlight.h"
#include "orin/localization/LocalizationKey.h"
#include "orin/ui/NoticeDialog.h"
#include "orin/ui/SelectDialog.h"
#include "orin/ui/Style.h"
#include "orin/ui/SystemScene.h"
#include "orin/ui/TopModal.h"
#include "orin/ui/YesNoDialog.h"
#include "support/TestApp.h"

namespace {

using Engine::KeyCode;
using Orin::LocalizationKey;

constexpr double Frame = 0.01;

LocalizationKey Raw(const std::string& text) { return LocalizationKey::CreateRaw(text); }

// The real dialogs over a screen whose own confirm and back buttons answer the same keys; the
// persistent scene's key observer reads a fake source.
struct DialogKeys : ::testing::Test {
  Testing::TestApp app;
  // Shared with the key observer, so a key pressed here is what the observer reads on the next
  // step.
  std::shared_ptr<Testing::FakeInput> input = std::make_shared<Testing::FakeInput>();
  int screenSubmits = 0, screenCancels = 0;

  DialogKeys() {
    app->scenes().Register("Screen", [this](Engine::Scene& scene) {
      Engine::GameObject* root = Engine::GameObject::CreateRoot(scene, "Screen");
      root->AddComponent<Engine::Canvas>();
      // The count parameter refers to a fixture member, so the reference the listener captures
      // stays good after this lambda returns.
      auto add = [root](const std::string& name, int& count) {
        Engine::GameObject* o = root->CreateChild(name);
        o->AddComponent<Engine::Image>();
        o->AddComponent<Engine::Button>()->onClick.AddListener([&count] { ++count; });
        return o;
      };
      add("Start", screenSubmits)->AddComponent<Orin::SubmitKeyButton>()->blockingSignals = false;
      add("Back", screenCancels)->AddComponent<Orin::CancelKeyButton>();
    });
    Orin::SystemScene::Register(*app);
    auto& resources = app->resources();
    resources.RegisterTemplate(Orin::YesNoDialog::AssetName, Orin::YesNoDialog::BuildTemplate);
    resources.RegisterTemplate(Orin::NoticeDialog::AssetName, Orin::NoticeDialog::BuildTemplate);
    resources.RegisterTemplate(Orin::SelectDialog::AssetName, Orin::SelectDialog::BuildTemplate);
    app->Start("Screen");
    Orin::KeyObserver::Instance()->SetAppInput(input);
    app->Step(Frame);
  }

  // Steps the app until the task completes, up to a limit of 10. The check is EXPECT_TRUE because
  // gtest's fatal assertions need a function that returns void.
  template <class T>
  Engine::Ref<T> Open(Engine::Task<Engine::Ref<T>> instantiating) {
    EXPECT_TRUE(app->RunUntil([&] { return instantiating.IsCompleted(); }, 10, Frame));
    return instantiating.Result();
  }
  // The first step lets the press be seen with the key down. The key is then taken out of the held
  // set and a second step shows it released, so tapping the same key again counts as a new press.
  void Tap(KeyCode k) {
    input->Press(k);
    app->Step(Frame);
    input->NextFrame();
    input->held.erase(k);
    app->Step(Frame);
  }
  void Settle() { app->RunFor(0.2, Frame); }  // opening or closing animations run out
};

TEST_F(DialogKeys, YesNoTakesSubmitAndCancelAndTheScreenBehindHearsNothing) {
  // Shows that the key does reach the screen's button, without which the unchanged counts further
  // down would prove nothing.
  Tap(KeyCode::Return);
  ASSERT_EQ(screenSubmits, 1) << "the screen answers while no dialog is open";

  // A question opens on its safe answer, so a quick Enter says no.
  for (auto [key, want] : {std::pair{KeyCode::Return, false}, std::pair{KeyCode::Escape, false}}) {
    Engine::Ref<Orin::YesNoDialog> dialog = Open(Orin::YesNoDialog::Instantiate());
    Engine::Task<bool> answer = dialog->Show(Raw("確認"), Raw("やり直しますか？"), Raw("yes"), Raw("no"));
    Settle();
    Tap(key);
    Settle();
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_EQ(answer.Result(), want);
  }
  // Still the one press from before the dialogs: both keys went to the dialogs alone.
  EXPECT_EQ(screenSubmits, 1);
  EXPECT_EQ(screenCancels, 0);

  // Arrows highlight a button; Submit then presses that one.
  Engine::Ref<Orin::YesNoDialog> dialog = Open(Orin::YesNoDialog::Instantiate());
  Engine::Task<bool> answer = dialog->Show(Raw("確認"), Raw("タイトルに戻ります"), Raw("yes"), Raw("no"));
  Settle();
  auto* nav = dialog->gameObject().GetComponentInChildren<Orin::KeyNavigator>();
  ASSERT_NE(nav, nullptr);
  ASSERT_NE(nav->selected(), nullptr) << "focused as it opens";
  EXPECT_EQ(nav->selected()->gameObject().name(), "NegativeButton");
  // Focus starts on the negative button, so one step left is enough to reach the positive one.
  Tap(KeyCode::LeftArrow);
  EXPECT_EQ(nav->selected()->gameObject().name(), "PositiveButton");
  // A gamepad button goes through the same path as a key and acts as Submit here.
  Tap(Engine::GamepadButton::South);
  Settle();
  ASSERT_TRUE(answer.IsCompleted());
  EXPECT_TRUE(answer.Result());

  Tap(KeyCode::Escape);
  EXPECT_EQ(screenCancels, 1) << "closed: the keys are the screen's again";
}

TEST_F(DialogKeys, NoticeClosesOnEitherKeyAndAListStartsOnItsFirstChoice) {
  for (KeyCode key : {KeyCode::Space, KeyCode::Backspace}) {
    SCOPED_TRACE(static_cast<int>(key));
    Engine::Ref<Orin::NoticeDialog> notice = Open(Orin::NoticeDialog::Instantiate());
    Engine::Task<> closed = notice->Show(Raw("終了"), Raw("勝利！"));
    Settle();
    Tap(key);
    // Read before Settle: the task has to complete within the two steps of the tap, without
    // waiting for the closing animation.
    EXPECT_TRUE(closed.IsCompleted());
    Settle();
  }

  Engine::Ref<Orin::SelectDialog> list = Open(Orin::SelectDialog::Instantiate());
  auto chosen = list->Show(Raw("選択"), Raw("どれにしますか"), {Raw("一"), Raw("二"), Raw("三")});
  Settle();
  // Focus starts on index 0, so two steps down reach index 2, the third choice.
  Tap(KeyCode::DownArrow);
  Tap(KeyCode::DownArrow);
  Tap(KeyCode::Return);
  ASSERT_TRUE(chosen.IsCompleted());
  EXPECT_EQ(chosen.Result(), 2);

  list = Open(Orin::SelectDialog::Instantiate());
  chosen = list->Show(Raw("選択"), Raw("どれにしますか"), {Raw("一"), Raw("二")});
  Settle();
  Tap(KeyCode::Escape);
  Settle();
  ASSERT_TRUE(chosen.IsCompleted());
  // Cancelling gives an empty result, which can't be mistaken for index 0, the first choice.
  EXPECT_EQ(chosen.Result(), std::nullopt);
  EXPECT_EQ(screenSubmits, 0);
  EXPECT_EQ(screenCancels, 0);
}

TEST_F(DialogKeys, TheInputBlockerHoldsBackKeysWhileItIsHeld) {
  {
    // Keys are held back for as long as this handler lives, so the end of the block releases them.
    Orin::TopModal::Handler hold = Orin::TopModal::Hold();
    Tap(KeyCode::Return);
    Tap(KeyCode::Escape);
    EXPECT_EQ(screenSubmits, 0);
    EXPECT_EQ(screenCancels, 0);
  }
  Tap(KeyCode::Return);
  // Exactly 1: the Return tapped during the hold was dropped, not kept and delivered later.
  EXPECT_EQ(screenSubmits, 1);
}

// The list's first choice starts framed; with the mouse on it as well it grows, and the frame
// with it: the frame and its glow must still end inside the panel's inner line.
TEST_F(DialogKeys, TheFrameOfAHoveredChoiceStaysInsideTheList) {
  Engine::Ref<Orin::SelectDialog> list = Open(Orin::SelectDialog::Instantiate());
  auto chosen = list->Show(Raw("Option"), Raw("select language"), {Raw("日本語"), Raw("English"), Raw("简体中文")});
  Settle();
  auto* nav = list->gameObject().GetComponentInChildren<Orin::KeyNavigator>();
  ASSERT_TRUE(nav && nav->selected() && nav->highlight);
  Engine::PointerEventData pointer(Engine::EventSystem::current());
  // The enter event goes straight to every handler on the choice, since this fixture has no
  // simulated pointer to move.
  for (auto* enter : nav->selected()->gameObject().GetComponents<Engine::IPointerEnterHandler>()) enter->OnPointerEnter(pointer);
  Settle();
  // Without this growth the bounds below would be tested against a frame of normal size and could
  // pass for the wrong reason.
  ASSERT_GT(nav->selected()->transform().localScale().x, 1.05f) << "the hovered choice grows";

  const auto panel = Engine::RectTransform::Of(*list->window).GetWorldCorners();
  const auto frame = Engine::RectTransform::Of(nav->highlight->gameObject()).GetWorldCorners();
  // The distance from the panel's edge to the far side of its inner line: both lines plus the gap
  // between them.
  const float inner = Orin::Style::PanelOuterLine + Orin::Style::PanelGap + Orin::Style::PanelInnerLine;
  const float outside = Orin::SelectionHighlight::Selected().thickness;  // the glow beyond the border
  // Corner 0 gives the left edge and corner 2 the right. The glow widens the frame on each side,
  // and the panel is narrowed by its border, so both comparisons are between outermost and
  // innermost edges.
  EXPECT_GE(frame[0].x - outside, panel[0].x + inner);
  EXPECT_LE(frame[2].x + outside, panel[2].x - inner);
  Tap(KeyCode::Escape);
  Settle();
}

}  // namespace
