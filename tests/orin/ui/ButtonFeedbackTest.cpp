/*
 * Moves and presses a simulated pointer over one button and checks what the button shows in
 * return: its scale, its frame colour and the alpha of a group on it. The fixture builds a canvas
 * with the button at the centre, and each test changes the pointer state, lets app time run, then
 * reads the value. Reading early catches a transition under way; reading after Settle expects its
 * end value.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Display.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "orin/ui/ButtonColorTintSync.h"
#include "orin/ui/ButtonPressedScale.h"
#include "orin/ui/HoveredGroupAlpha.h"
#include "orin/ui/Layout.h"
#include "orin/ui/Style.h"
#include "support/PointerInput.h"
#include "support/TestApp.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;

constexpr Vector2 Centre{960, 540};
constexpr Vector2 Outside{100, 100};

struct ButtonFeedbackTest : ::testing::Test {
  Testing::TestApp app;
  Testing::PointerInput pointer{*app};
  Engine::GameObject* root = nullptr;
  Engine::GameObject* button = nullptr;
  ButtonFeedbackTest() {
    root = Engine::GameObject::CreateRoot(app.LoadEmptyScene(), "Canvas");
    root->AddComponent<Engine::Canvas>();
    Engine::RectTransform::Of(*root);
    // Made as every button of the game is.
    button = Orin::Ui::Build(*root, Orin::Ui::Button("Button", "はい").At(Centre));
    app->RunFrames(1);
  }
  float Scale() const { return button->transform().localScale().x; }
  Engine::Color FrameColor() const { return button->GetComponent<Engine::Image>()->rendererColor(); }
  // Every transition checked after this has to end within 0.15 s, since the scale and alpha checks
  // that follow expect end values, not values on the way.
  void Settle() { app->RunFor(0.15, 0.02); }
};

void ExpectColor(Engine::Color actual, Engine::Color expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-4f);
  EXPECT_NEAR(actual.g, expected.g, 1e-4f);
  EXPECT_NEAR(actual.b, expected.b, 1e-4f);
  EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}

TEST_F(ButtonFeedbackTest, GrowsUnderThePointerShrinksWhilePressedAndEasesBack) {
  pointer.Move(Centre);
  app->RunFor(0.05, 0.01);
  EXPECT_GT(Scale(), 1.0f);  // on its way, over real time
  EXPECT_LT(Scale(), 1.1f);
  Settle();
  EXPECT_FLOAT_EQ(Scale(), 1.1f);
  pointer.Down(Centre);
  Settle();
  EXPECT_FLOAT_EQ(Scale(), 0.9f);
  pointer.Up(Centre);
  Settle();
  EXPECT_FLOAT_EQ(Scale(), 1.1f);
  pointer.Move(Outside);
  Settle();
  EXPECT_FLOAT_EQ(Scale(), 1.0f);

  // A right press changes nothing; a disabled button neither grows nor shrinks.
  pointer.Move(Centre);
  // The pointer is still over the button, so the scale has to stay at the hover value of 1.1, not
  // drop to the pressed 0.9.
  pointer.Down(Centre, Engine::PointerButton::Right);
  Settle();
  EXPECT_FLOAT_EQ(Scale(), 1.1f);
  pointer.Up(Centre, Engine::PointerButton::Right);
  pointer.Move(Outside);
  // Disabled right after the pointer leaves, with no Settle between, so reaching 1.0 also needs
  // the way back from 1.1 to finish on a disabled button.
  button->GetComponent<Engine::Button>()->SetInteractable(false);
  pointer.Move(Centre);
  pointer.Down(Centre);
  Settle();
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(ButtonFeedbackTest, TheFrameTakesTheButtonsStateColour) {
  using Orin::Style::GoldDeep;
  using Orin::Style::GoldLight;
  using Orin::Style::Ivory;
  Settle();
  ExpectColor(FrameColor(), Ivory);
  pointer.Move(Centre);
  Settle();
  ExpectColor(FrameColor(), GoldLight);
  pointer.Down(Centre);
  Settle();
  ExpectColor(FrameColor(), GoldDeep);
  pointer.Up(Centre);
  pointer.Move(Outside);
  // Released elsewhere after the click selected it: the selected colour holds.
  Settle();
  ExpectColor(FrameColor(), button->GetComponent<Engine::Button>()->colors().selectedColor);

  // Disabled shows at once, without the fade.
  button->GetComponent<Engine::Button>()->SetInteractable(false);
  app->RunFrames(1);
  EXPECT_FLOAT_EQ(FrameColor().a, 0.45f);
}

TEST_F(ButtonFeedbackTest, AGroupFadesWhileHoveredUnlessTheCursorIsHidden) {
  auto* group = button->AddComponent<Engine::CanvasGroup>();
  button->AddComponent<Orin::HoveredGroupAlpha>();
  pointer.Move(Centre);
  app->RunFor(0.05, 0.01);
  // The alpha runs from 1 to 0.33, a change of 0.67, and is half done at 0.05 s: 1 - 0.335 =
  // 0.665. One step of 0.01 s moves it by 0.067, more than the tolerance, so being a single step
  // late would fail.
  EXPECT_NEAR(group->alpha(), 1 - 0.67f / 2, 0.02f);  // linear, on real time
  Settle();
  EXPECT_FLOAT_EQ(group->alpha(), 0.33f);
  pointer.Move(Outside);
  Settle();
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);

  // Hidden before the pointer comes in, so the alpha must never settle at 0.33 although the
  // pointer is over the button.
  Engine::Display::SetCursorVisible(false);
  pointer.Move(Centre);
  Settle();
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

}  // namespace
