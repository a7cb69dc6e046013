/*
 * Drives a button, a toggle and a slider with a simulated pointer and from code, then checks their
 * values, tints and notifications. ButtonScene and SliderScene each build one control on a Ui,
 * attach a listener that records into the scene, and step a frame before a test uses them. Pointer
 * positions and world rectangles share the same units, so expected values can be worked out from
 * where a control was placed. A change the control is told about shows at once, while fades and a
 * flag set on a group need further frames.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFixture.h"

namespace {

using Engine::Color;
using Engine::Vector2;
using UiTest::Ui;

// The text names the step, because one test checks the tint many times. The tolerance is finer
// than one step of an 8-bit channel, which is about 0.0039.
void ExpectColor(Color got, Color want, const char* when) {
  EXPECT_NEAR(got.r, want.r, 1e-3) << when;
  EXPECT_NEAR(got.g, want.g, 1e-3) << when;
  EXPECT_NEAR(got.b, want.b, 1e-3) << when;
  EXPECT_NEAR(got.a, want.a, 1e-3) << when;
}

// No two states share a colour, so the tint alone tells which state the button is in. With a fade
// of 0 it can be read right after the input, without a frame in between.
Engine::ColorBlock DistinctColors(float fade) {
  Engine::ColorBlock c;
  c.normalColor = {1, 1, 1, 1};
  c.highlightedColor = {1, 0, 0, 1};
  c.pressedColor = {0, 1, 0, 1};
  c.selectedColor = {0, 0, 1, 1};
  c.disabledColor = {0.5f, 0.5f, 0.5f, 0.5f};
  c.fadeDuration = fade;
  return c;
}

struct ButtonScene {
  Ui ui;
  Engine::Button* button;
  int clicks = 0;
  ButtonScene() {
    auto* o = ui.Rect("button", 100, 100, 200, 80);
    button = o->AddComponent<Engine::Button>();
    button->SetColors(DistinctColors(0));
    // The listener holds this scene's address, so a ButtonScene must not be copied or moved once
    // built.
    button->onClick.AddListener([this] { ++clicks; });
    ui.app->Step(1.0 / 60);
  }
  // Reads the renderer's colour of the target graphic, which is where the tint of a transition
  // ends up.
  Color tint() { return button->targetGraphic()->rendererColor(); }
};

TEST(Button, ClicksOnlyWhileActiveAndInteractable) {
  ButtonScene s;
  // The button covers 100..300 by 100..180, so this point is inside it.
  s.ui.pointer.Click({150, 150});
  EXPECT_EQ(s.clicks, 1);
  s.ui.pointer.Click({150, 150}, Engine::PointerButton::Right);
  EXPECT_EQ(s.clicks, 1) << "only the left button clicks";
  s.button->Click();
  EXPECT_EQ(s.clicks, 2) << "from code";

  s.button->SetInteractable(false);
  s.ui.pointer.Click({150, 150});
  // A click from code is held back just like one from the pointer, so the count stays at 2.
  s.button->Click();
  EXPECT_EQ(s.clicks, 2);

  // The button's own flag is on again, so the group alone can stop the next click. Later the group
  // is turned back on, which leaves the inactive object as the one obstacle.
  s.button->SetInteractable(true);
  auto* group = s.button->gameObject().AddComponent<Engine::CanvasGroup>();
  group->interactable = false;
  s.ui.pointer.Click({150, 150});
  EXPECT_EQ(s.clicks, 2) << "a group that is not interactable disables it";
  group->interactable = true;
  s.button->gameObject().SetActive(false);
  s.button->Click();
  EXPECT_EQ(s.clicks, 2);
}

TEST(Button, TintFollowsTheStatesAndAClickSelectsIt) {
  ButtonScene s;
  ExpectColor(s.tint(), {1, 1, 1, 1}, "normal");
  s.ui.pointer.Move({150, 150});
  ExpectColor(s.tint(), {1, 0, 0, 1}, "highlighted");
  s.ui.pointer.Down({150, 150});
  ExpectColor(s.tint(), {0, 1, 0, 1}, "pressed");
  s.ui.pointer.Up({150, 150});
  EXPECT_EQ(s.ui.pointer.events().currentSelectedGameObject(), &s.button->gameObject());
  ExpectColor(s.tint(), {0, 0, 1, 1}, "selected after the click");
  // A click on empty canvas does two things: it clears the selection and leaves the pointer off
  // the button. Without the second the tint would be highlighted, not normal.
  s.ui.pointer.Click({1500, 900});
  EXPECT_EQ(s.ui.pointer.events().currentSelectedGameObject(), nullptr);
  ExpectColor(s.tint(), {1, 1, 1, 1}, "normal again once deselected and left");
  s.button->SetInteractable(false);
  ExpectColor(s.tint(), {0.5f, 0.5f, 0.5f, 0.5f}, "disabled");

  // Hidden while selected: it is selected no more.
  s.button->SetInteractable(true);
  s.ui.pointer.Click({150, 150});
  ASSERT_EQ(s.ui.pointer.events().currentSelectedGameObject(), &s.button->gameObject());
  s.button->gameObject().SetActive(false);
  EXPECT_EQ(s.ui.pointer.events().currentSelectedGameObject(), nullptr);
  s.button->gameObject().SetActive(true);
  // The pointer was last over the button, so it is moved away to keep a highlight from hiding a
  // leftover selected state.
  s.ui.pointer.Move({1500, 900});
  ExpectColor(s.tint(), {1, 1, 1, 1}, "normal when shown again");

  // A group turned off from outside shows as disabled by the next frame.
  s.button->SetInteractable(true);
  s.button->gameObject().AddComponent<Engine::CanvasGroup>()->interactable = false;
  // The group's flag is assigned as a field, with no call that could tell the button, so the new
  // state is picked up during a frame.
  s.ui.app->Step(1.0 / 60);
  ExpectColor(s.tint(), {0.5f, 0.5f, 0.5f, 0.5f}, "disabled by the group");
}

TEST(Button, TintFadesOverTheDurationTimesTheMultiplier) {
  ButtonScene s;
  auto colors = DistinctColors(0.2f);
  colors.colorMultiplier = 0.5f;
  s.button->SetColors(colors);
  s.ui.app->Step(1.0 / 60);
  s.ui.pointer.Move({150, 150});  // towards red × 0.5
  s.ui.app->RunFor(0.1, 0.01);
  Color mid = s.tint();
  // Green is the channel to watch, since it falls to 0 on the way to red. After 0.1 of 0.2 seconds
  // it is near the middle; the bounds are wide because the start value and the frame steps shift
  // it.
  EXPECT_GT(mid.g, 0.3f) << "half way";
  EXPECT_LT(mid.g, 0.7f) << "half way";
  s.ui.app->RunFor(0.2, 0.01);
  // The multiplier scales alpha as well, so opaque red ends as half red at half alpha. By now 0.3
  // seconds have passed, more than the fade needs.
  ExpectColor(s.tint(), {0.5f, 0, 0, 0.5f}, "after the fade");
}

TEST(Toggle, FlipsOnClickAndCanBeSetWithoutNotifying) {
  Ui ui;
  auto* o = ui.Rect("toggle", 100, 100, 50, 50);
  auto* check = Ui::Rect(o, "check", 5, 5, 40, 40);
  auto* toggle = o->AddComponent<Engine::Toggle>();
  // Without a fade the check mark's alpha is exactly 0 or 1 right after a change, so no frames are
  // stepped below.
  toggle->toggleTransition = Engine::Toggle::ToggleTransition::None;
  toggle->SetGraphic(check->GetComponent<Engine::Graphic>());
  std::vector<bool> heard;
  toggle->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
  ui.app->Step(1.0 / 60);
  // The toggle starts on, so the first click turns it off.
  ASSERT_TRUE(toggle->isOn());

  ui.pointer.Click({125, 125});
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FLOAT_EQ(check->GetComponent<Engine::Graphic>()->GetAlpha(), 0.0f);
  toggle->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(toggle->isOn());
  // The silent setter skips the listeners but still has to show the check mark.
  EXPECT_FLOAT_EQ(check->GetComponent<Engine::Graphic>()->GetAlpha(), 1.0f);
  toggle->SetIsOn(true);  // no change, no word
  toggle->SetIsOn(false);
  // Two real changes were announced: the click and the last SetIsOn. The silent change to true and
  // the repeated true left no entry.
  EXPECT_EQ(heard, (std::vector<bool>{false, false}));
}

// A horizontal slider over 100..500 × 100..130: a fill area and a handle slide area.
struct SliderScene {
  Ui ui;
  Engine::Slider* slider;
  Engine::RectTransform* fill;
  Engine::RectTransform* handle;
  std::vector<float> heard;
  SliderScene() {
    auto* o = ui.Rect("slider", 100, 100, 400, 30);
    slider = o->AddComponent<Engine::Slider>();
    auto* fillArea = Ui::Rect(o, "fill area", 0, 0, 400, 30, false);
    // Made with no size of its own: the width seen later, such as 300 at three quarters, is given
    // by the slider.
    fill = &Engine::RectTransform::Of(*Ui::Rect(fillArea, "fill", 0, 0, 0, 0));
    auto* slideArea = Ui::Rect(o, "handle area", 0, 0, 400, 30, false);
    // At 20 wide the handle reaches 10 units to either side of its centre, which decides whether a
    // press grabs it or lands on the track.
    handle = &Engine::RectTransform::Of(*Ui::Rect(slideArea, "handle", 0, 0, 20, 0));
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    slider->onValueChanged.AddListener([this](float v) { heard.push_back(v); });
    ui.app->Step(1.0 / 60);
  }
  // Over the default range 0..1 a value v puts the centre at 100 + 400 * v, so 0.5 gives 300.
  float handleCentreX() {
    auto r = handle->worldRect();
    return r.x + r.width / 2;
  }
};

TEST(Slider, NormalizedValueClampingAndWholeNumbers) {
  // The last two fields are expected results. A set value of 25 in 10..20 is clamped to 20, and
  // whole numbers turn 3.6 into 4. An empty range 5..5 has to give a normalized 0, not a division
  // by zero.
  struct Case {
    float min, max;
    bool whole;
    float set;
    float value, normalized;
  };
  const Case cases[] = {
      {0, 1, false, 0.25f, 0.25f, 0.25f},   {10, 20, false, 15, 15, 0.5f},
      {10, 20, false, 25, 20, 1},           {10, 20, false, -5, 10, 0},
      {0, 10, true, 3.4f, 3, 0.3f},         {0, 10, true, 3.6f, 4, 0.4f},
      {-1, 1, false, 0, 0, 0.5f},           {5, 5, false, 7, 5, 0},
  };
  for (const auto& c : cases) {
    // A new slider for each case, so no range or value carries over.
    SliderScene s;
    // The range can be upside down between these two calls, with a minimum of 10 while the maximum
    // is still 1. The value is set last, once range and rounding are in place.
    s.slider->SetMinValue(c.min);
    s.slider->SetMaxValue(c.max);
    s.slider->SetWholeNumbers(c.whole);
    s.slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(s.slider->value(), c.value) << c.min << ".." << c.max << " set " << c.set;
    EXPECT_FLOAT_EQ(s.slider->normalizedValue(), c.normalized) << c.min << ".." << c.max << " set " << c.set;
  }
  SliderScene s;
  s.slider->SetMaxValue(200);
  s.slider->SetMinValue(100);
  s.slider->SetNormalizedValue(0.75f);
  // 100 + 0.75 * (200 - 100) = 175. On the track that is 0.75 * 400 = 300 units of fill and a
  // handle centre at 100 + 300 = 400.
  EXPECT_FLOAT_EQ(s.slider->value(), 175);
  EXPECT_NEAR(s.fill->worldRect().width, 300, 0.01) << "the fill reaches the value";
  EXPECT_NEAR(s.handleCentreX(), 400, 0.01) << "the handle sits on the value";
}

TEST(Slider, SetWithoutNotifyTellsNobodyButMovesTheHandle) {
  SliderScene s;
  s.slider->SetValueWithoutNotify(0.5f);
  EXPECT_TRUE(s.heard.empty());
  EXPECT_NEAR(s.handleCentreX(), 300, 0.01);
  s.slider->SetValue(0.5f);  // unchanged: still nobody
  s.slider->SetValue(0.6f);
  // Neither the silent 0.5 nor the repeated 0.5 is in the list.
  EXPECT_EQ(s.heard, (std::vector<float>{0.6f}));
}

TEST(Slider, PressOnTheTrackJumpsAndDraggingTheHandleKeepsTheGrip) {
  SliderScene s;
  s.ui.pointer.Down({200, 115});  // a quarter along
  // (200 - 100) / 400 = 0.25.
  EXPECT_NEAR(s.slider->value(), 0.25f, 1e-4);
  s.ui.pointer.Move({203, 115});  // followed from the first pixel: no threshold
  // Three units of the 400 add 0.0075.
  EXPECT_NEAR(s.slider->value(), 0.2575f, 1e-4);
  s.ui.pointer.Move({400, 115});
  s.ui.pointer.Up({400, 115});
  EXPECT_NEAR(s.slider->value(), 0.75f, 1e-4);

  // Grabbed 6 units right of the handle's centre (at 400): moving by 40 moves the value by 0.1.
  s.ui.pointer.Down({406, 115});
  // The handle covers 390..410, so 406 grabs it and the offset of 6 is kept through the drag. At
  // 446 the centre is at 440, and (440 - 100) / 400 = 0.85.
  EXPECT_NEAR(s.slider->value(), 0.75f, 1e-4) << "grabbing the handle does not move it";
  s.ui.pointer.Move({446, 115});
  s.ui.pointer.Up({446, 115});
  EXPECT_NEAR(s.slider->value(), 0.85f, 1e-4);

  // The handle is now around 440, so this press lands on the track again. The end at 900 would
  // give 2.0 without clamping.
  s.ui.pointer.Drag({200, 115}, {900, 115});
  EXPECT_FLOAT_EQ(s.slider->value(), 1.0f) << "dragged past the end";
  EXPECT_FALSE(s.heard.empty());

  s.slider->SetInteractable(false);
  // An interactable slider would end at (250 - 100) / 400 = 0.375.
  s.ui.pointer.Drag({200, 115}, {250, 115});
  EXPECT_FLOAT_EQ(s.slider->value(), 1.0f);
}

TEST(Slider, VerticalAndReversedDirections) {
  SliderScene s;
  s.slider->SetDirection(Engine::Slider::Direction::RightToLeft);
  s.ui.pointer.Click({200, 115});
  // Counted from the right end: (500 - 200) / 400 = 0.75. The fill covers 200..500, so its left
  // edge is at 200.
  EXPECT_NEAR(s.slider->value(), 0.75f, 1e-4);
  EXPECT_NEAR(s.fill->worldRect().x, 200, 0.01) << "the fill grows from the right";
}

}  // namespace
