/*
 * Drives a window of laid-out controls with keys and checks which one the navigator selects,
 * frames and presses. Window supplies the app, the fake input and the observer; a test places
 * controls by coordinates, attaches the navigator to the root and sends keys. The navigator
 * answers by moving the selection, stepping a slider or clicking a button. The coordinates are the
 * real test data, since the expected moves follow from where the controls lie.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "orin/input/DefaultKeyAssign.h"
#include "orin/input/KeyBindButtons.h"
#include "orin/input/KeyNavigator.h"
#include "orin/input/SelectionHighlight.h"
#include "support/TestApp.h"
#include "FakeInput.h"

namespace {

using Engine::GameObject;
using Engine::KeyCode;

void Select(Orin::KeyNavigator& nav, Engine::Selectable* s) { nav.Select(s); }

struct Window {
  Testing::TestApp app;
  std::shared_ptr<Testing::FakeInput> input = std::make_shared<Testing::FakeInput>();
  GameObject* root = nullptr;
  std::map<std::string, int> clicks;

  Window() {
    Engine::Scene& scene = app.LoadEmptyScene();
    Testing::AddObserver(scene, input, Orin::MakeDefaultKeyAssign());
    root = GameObject::CreateRoot(scene, "Window");
    root->AddComponent<Engine::Canvas>();
    Engine::RectTransform::Of(*root);
  }
  // Both anchors sit in the parent's lower left corner, so the size delta is the full size, 200 ×
  // 60, and the position is the control's centre measured from that corner. y grows upwards: a
  // control at 700 is above one at 500.
  GameObject* Place(const std::string& name, Engine::Vector2 at) {
    GameObject* o = root->CreateChild(name);
    auto& rt = Engine::RectTransform::Of(*o);
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetSizeDelta({200, 60});
    rt.SetAnchoredPosition(at);
    o->AddComponent<Engine::Image>();
    return o;
  }
  Engine::Button* AddButton(const std::string& name, Engine::Vector2 at) {
    auto* b = Place(name, at)->AddComponent<Engine::Button>();
    // The listener holds a copy of the name but a pointer to this Window, so the Window has to
    // stay in place while its buttons live.
    b->onClick.AddListener([this, name] { ++clicks[name]; });
    return b;
  }
  // No key-up is reported: k just leaves the held set before the second frame. Other held keys
  // stay, unlike in a helper that clears the whole set.
  void Tap(KeyCode k) {
    input->Press(k);
    app->Step(1.0 / 60);
    input->NextFrame();
    input->held.erase(k);
    app->Step(1.0 / 60);
  }
};

TEST(KeyNavigator, ArrowsMoveTheHighlightAndSubmitPressesWhatItFrames) {
  Window w;
  // A little settings screen: two buttons side by side above a slider, and OK below.
  Engine::Button* music = w.AddButton("Music", {400, 700});
  Engine::Button* voice = w.AddButton("Voice", {800, 700});
  auto* slider = w.Place("Volume", {600, 500})->AddComponent<Engine::Slider>();
  slider->SetValue(0.5f);
  Engine::Button* ok = w.AddButton("Ok", {600, 300});
  ok->gameObject().AddComponent<Orin::SubmitKeyButton>();
  auto& nav = Orin::KeyNavigator::Attach(*w.root);
  w.app->Step(1.0 / 60);

  EXPECT_EQ(nav.selected(), nullptr);
  EXPECT_FALSE(nav.highlight->IsShown());
  w.Tap(KeyCode::Return);
  EXPECT_EQ(w.clicks["Ok"], 1) << "nothing highlighted: Submit is the window's default";

  // Pressed and released within one frame: never seen held, still a move.
  w.input->down.insert(KeyCode::UpArrow);
  w.input->up.insert(KeyCode::UpArrow);
  w.app->Step(1.0 / 60);
  w.input->NextFrame();
  EXPECT_EQ(nav.selected(), music) << "the first move shows the top-left control";
  // Back to no selection, so that the next arrow is a first move again, this time with a key that
  // is also seen held.
  Select(nav, nullptr);

  w.Tap(KeyCode::DownArrow);
  EXPECT_EQ(nav.selected(), music) << "the first move shows the top-left control";
  EXPECT_TRUE(nav.highlight->IsShown());
  w.Tap(KeyCode::RightArrow);
  EXPECT_EQ(nav.selected(), voice);
  w.Tap(KeyCode::RightArrow);
  EXPECT_EQ(nav.selected(), voice) << "no wrapping at the edge";
  w.Tap(KeyCode::Space);
  EXPECT_EQ(w.clicks["Voice"], 1);
  EXPECT_EQ(w.clicks["Ok"], 1) << "the highlighted control takes Submit, not the default";

  w.Tap(KeyCode::DownArrow);
  EXPECT_EQ(nav.selected(), slider);
  // Held without a down, so the axis reading alone starts the step: 0.5 plus 0.05 gives 0.55 at
  // once. After 0.2 s more the value is unchanged, and after about 0.7 s it is past 0.6, so the
  // step has been repeated.
  w.input->held.insert(Engine::GamepadButton::DPadRight);
  w.app->Step(1.0 / 60);
  EXPECT_NEAR(slider->value(), 0.55f, 1e-4) << "left/right step a slider";
  w.app->RunFor(0.2);
  EXPECT_NEAR(slider->value(), 0.55f, 1e-4) << "no repeat before the pause";
  w.app->RunFor(0.5);
  EXPECT_GT(slider->value(), 0.6f) << "held: it repeats";
  w.input->held.clear();
  // A frame with nothing held ends the repeat before the next arrow.
  w.app->Step(1.0 / 60);

  w.Tap(KeyCode::DownArrow);
  EXPECT_EQ(nav.selected(), ok);
  // The highlight frames the selected control, a little outside its edges.
  Engine::Rect frame = Engine::RectTransform::Of(nav.highlight->gameObject()).worldRect();
  Engine::Rect target = Engine::RectTransform::Of(ok->gameObject()).worldRect();
  EXPECT_NEAR(frame.center().x, target.center().x, 0.5);
  EXPECT_NEAR(frame.center().y, target.center().y, 0.5);
  EXPECT_GT(frame.width, target.width);

  // A control that stops being usable loses the highlight.
  ok->SetInteractable(false);
  w.app->Step(1.0 / 60);
  EXPECT_EQ(nav.selected(), nullptr);
  EXPECT_FALSE(nav.highlight->IsShown());
}

TEST(KeyNavigator, FirstSelectedIsHighlightedWhenTheWindowOpens) {
  Window w;
  w.AddButton("Yes", {600, 400});
  Engine::Button* no = w.AddButton("No", {1000, 400});
  auto& nav = Orin::KeyNavigator::Attach(*w.root);
  // Set after Attach but before the first frame, which is early enough for that frame to show it.
  nav.firstSelected = no;
  w.app->Step(1.0 / 60);
  EXPECT_EQ(nav.selected(), no);
  // Left goes from No at x 1000 to Yes at 600. No SubmitKeyButton is in this window, so the click
  // on Yes comes from the highlight.
  w.Tap(KeyCode::LeftArrow);
  w.Tap(KeyCode::KeypadEnter);
  EXPECT_EQ(w.clicks["Yes"], 1);
  EXPECT_EQ(w.clicks["No"], 0);
}

// The mouse resting on one button and the keys on another: only the keys' choice may look
// selected, so Submit is not ambiguous.
TEST(KeyNavigator, AnArrowTakesTheHoverLookOffTheButtonUnderTheMouse) {
  Window w;
  Engine::Button* chapter = w.AddButton("Chapter", {600, 700});
  Engine::Button* close = w.AddButton("Close", {600, 300});
  auto& nav = Orin::KeyNavigator::Attach(*w.root);
  Engine::PointerEventData pointer(Engine::EventSystem::current());
  // Called directly, so the hover look is there without a pointer being moved over the button.
  close->OnPointerEnter(pointer);
  ASSERT_EQ(close->currentSelectionState(), Engine::SelectionState::Highlighted);
  w.Tap(KeyCode::DownArrow);
  ASSERT_TRUE(nav.selected());
  // Names the target outright, so the check does not depend on which control the first arrow
  // chose.
  Select(nav, chapter);
  w.app->Step(1.0 / 60);
  EXPECT_EQ(nav.selected(), chapter);
  EXPECT_EQ(close->currentSelectionState(), Engine::SelectionState::Normal);
}

TEST(KeyNavigator, AHeldArrowMovesOnceUntilItRepeats) {
  Window w;
  Engine::Button* top = w.AddButton("Top", {600, 700});
  Engine::Button* middle = w.AddButton("Middle", {600, 500});
  w.AddButton("Bottom", {600, 300});
  auto& nav = Orin::KeyNavigator::Attach(*w.root);
  nav.firstSelected = top;
  w.app->Step(1.0 / 60);
  // Seen as a press in the first frame and as a held axis after it: one step, not two.
  w.input->Press(KeyCode::DownArrow);
  // Five frames are about 0.08 s, well under the 0.2 s that pass without a repeat in the slider
  // test. NextFrame ends the press after the first frame while held keeps the key. Bottom is there
  // to catch a second step, which would select it in place of Middle.
  for (int i = 0; i < 5; ++i) {
    w.app->Step(1.0 / 60);
    w.input->NextFrame();
  }
  EXPECT_EQ(nav.selected(), middle);
}

TEST(KeyNavigator, WalkingDownALongListScrollsItIntoView) {
  Window w;
  // A 400 × 300 viewport at (100, 100) over ten 100-high rows.
  GameObject* view = w.Place("List", {300, 250});
  // Place puts the centre at (300, 250); half of 400 × 300 back from there is the corner (100,
  // 100), so the view covers y from 100 to 400.
  Engine::RectTransform::Of(*view).SetSizeDelta({400, 300});
  view->AddComponent<Engine::RectMask2D>();
  auto* scroll = view->AddComponent<Engine::ScrollRect>();
  // With inertia the content could drift on after a key, and the checked positions would depend on
  // timing.
  scroll->inertia = false;
  GameObject* content = view->CreateChild("Content");
  auto& rt = Engine::RectTransform::Of(*content);
  // Anchored along the top edge of the view with its pivot at the top: the content is as wide as
  // the view and hangs 1000 down from there.
  rt.SetAnchors({0, 1}, {1, 1});
  rt.SetPivot({0, 1});
  rt.SetSizeDelta({0, 1000});
  std::vector<Engine::Button*> rows;
  for (int i = 0; i < 10; ++i) {
    GameObject* row = content->CreateChild("Row" + std::to_string(i));
    auto& r = Engine::RectTransform::Of(*row);
    r.SetAnchors({0, 1}, {1, 1});
    r.SetPivot({0.5f, 1});
    r.SetSizeDelta({0, 100});
    // Row i has its top 100 · i below the top of the content, so row 6 reaches from 600 to 700
    // down.
    r.SetAnchoredPosition({0, -100.0f * static_cast<float>(i)});
    row->AddComponent<Engine::Image>();
    rows.push_back(row->AddComponent<Engine::Button>());
  }
  scroll->SetContent(&rt);
  auto& nav = Orin::KeyNavigator::Attach(*w.root);
  nav.firstSelected = rows[0];
  w.app->Step(1.0 / 60);

  // True when the row lies wholly within the view's height, with half a unit allowed for rounding.
  auto visible = [&](Engine::Button* b) {
    Engine::Rect r = Engine::RectTransform::Of(b->gameObject()).worldRect();
    return r.yMin() >= 100 - 0.5f && r.yMax() <= 400 + 0.5f;
  };
  // Three rows fit. To show row 6, whose lower edge is 700 down, the content has to rise by at
  // least 700 − 300 = 400, and that puts row 0 out of view.
  for (int i = 0; i < 6; ++i) w.Tap(KeyCode::DownArrow);
  ASSERT_EQ(nav.selected(), rows[6]);
  EXPECT_TRUE(visible(rows[6]));
  EXPECT_FALSE(visible(rows[0]));
  for (int i = 0; i < 6; ++i) w.Tap(KeyCode::UpArrow);
  EXPECT_EQ(nav.selected(), rows[0]);
  EXPECT_TRUE(visible(rows[0]));
}

TEST(KeyNavigator, ControlsUnderTheLeftEndOfAWideSliderAreReachedInTurn) {
  Window w;
  // A settings form: a wide slider, a small toggle and a button under its left end, and the
  // centred Close further down. Measured centre to centre, Close looked nearer than both.
  auto* slider = w.Place("Speed", {800, 700})->AddComponent<Engine::Slider>();
  Engine::RectTransform::Of(slider->gameObject()).SetSizeDelta({700, 20});
  Engine::Button* glasses = w.AddButton("Glasses", {470, 630});
  Engine::RectTransform::Of(glasses->gameObject()).SetSizeDelta({40, 40});
  Engine::Button* language = w.AddButton("Language", {550, 560});
  Engine::Button* credits = w.AddButton("Credits", {520, 450});
  Engine::Button* close = w.AddButton("Close", {740, 450});
  auto& nav = Orin::KeyNavigator::Attach(*w.root);
  nav.firstSelected = slider;
  w.app->Step(1.0 / 60);

  // Up from Close has to reach Language, not the slider above it: Language ends at x 650 and Close
  // begins at 640, so they overlap by 10.
  const std::vector<std::pair<KeyCode, Engine::Selectable*>> walk = {
      {KeyCode::DownArrow, glasses}, {KeyCode::DownArrow, language}, {KeyCode::DownArrow, credits},
      {KeyCode::RightArrow, close},  {KeyCode::UpArrow, language},   {KeyCode::UpArrow, glasses},
      {KeyCode::UpArrow, slider},
  };
  // A step starts where the one before it ended, so one wrong move can make the later ones fail
  // too; the name in the message shows where it began.
  for (const auto& [key, expected] : walk) {
    w.Tap(key);
    EXPECT_EQ(nav.selected(), expected) << expected->gameObject().name();
  }
}

}  // namespace
