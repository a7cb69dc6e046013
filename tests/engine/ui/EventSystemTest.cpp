/*
 * Checks which object lies under a point, which handlers then hear of pointer moves, presses,
 * drags and drops, and how the selection changes. Tests place rectangles on a Ui, attach
 * components that write what they hear into a log, step a frame and compare the log with the
 * expected order. Most input comes from the simulated pointer, while one test dispatches SDL
 * events to cover the conversion from window points to canvas units. The last test covers a
 * handler that throws and a drag source destroyed in mid drag. The components keep plain pointers
 * to logs owned by the test or its scene.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/base/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiFixture.h"

namespace {

using Engine::GameObject;
using Engine::Vector2;
using UiTest::Ui;

// Turns a miss into an empty string, so hits and misses are compared in the same way. It asks for
// a raycast directly, without moving or pressing the pointer.
std::string HitName(Ui& ui, Vector2 p) {
  auto hit = ui.pointer.events().Raycast(p);
  return hit.isValid() ? hit.gameObject->name() : "";
}

TEST(Raycast, FindsTheFrontMostTargetAndRespectsWhatBlocks) {
  // Each change gets two overlapping objects, with back made first. The tested point (200, 200)
  // lies inside both, so the name that comes back tells which one wins after the change.
  struct Case {
    const char* what;
    std::function<void(Ui&, GameObject* back, GameObject* front)> change;
    const char* expected;
  };
  const Case cases[] = {
      {"a later sibling is in front", [](Ui&, GameObject*, GameObject*) {}, "front"},
      {"sibling order decides, not creation",
       [](Ui&, GameObject* back, GameObject*) { back->SetSiblingIndex(5); }, "back"},
      {"a graphic that is no raycast target lets the pointer through",
       [](Ui&, GameObject*, GameObject* front) { front->GetComponent<Engine::Graphic>()->raycastTarget = false; },
       "back"},
      {"an inactive object is not hit", [](Ui&, GameObject*, GameObject* front) { front->SetActive(false); }, "back"},
      {"a disabled graphic is not hit",
       [](Ui&, GameObject*, GameObject* front) { front->GetComponent<Engine::Graphic>()->SetEnabled(false); },
       "back"},
      {"a group that does not block raycasts lets the pointer through",
       [](Ui&, GameObject*, GameObject* front) { front->AddComponent<Engine::CanvasGroup>()->blocksRaycasts = false; },
       "back"},
      {"the group's parent chain counts",
       [](Ui& ui, GameObject* back, GameObject* front) {
         // The holder spans the whole canvas and carries the group, while front itself gets none.
         // The pointer passes through front only if groups on its parents are taken into account.
         auto* holder = Ui::Rect(ui.canvasObject, "holder", 0, 0, 1920, 1080, false);
         holder->AddComponent<Engine::CanvasGroup>()->blocksRaycasts = false;
         front->SetParent(holder);
         (void)back;
       },
       "back"},
      {"outside a clip rectangle nothing is hit",
       [](Ui& ui, GameObject*, GameObject* front) {
         // The viewport ends at 120, so the point (200, 200) is outside its clip rectangle and
         // front cannot be hit there.
         auto* viewport = Ui::Rect(ui.canvasObject, "viewport", 0, 0, 120, 120, false);
         viewport->AddComponent<Engine::RectMask2D>();
         front->SetParent(viewport);
       },
       "back"},
      {"a canvas with a higher sort order is in front of the one made later",
       [](Ui& ui, GameObject*, GameObject*) {
         // The new canvas sits at -1 and the first is raised to 1. The object "other" also covers
         // the point, so a rule based on creation order would return it instead.
         auto* top = ui.NewCanvas("top", -1);
         Ui::Rect(top, "other", 100, 100, 300, 300);
         ui.canvas->sortingOrder = 1;
       },
       "front"},
      {"and behind it with a lower one",
       [](Ui& ui, GameObject*, GameObject*) {
         // This case leaves the first canvas at its own order, and 2 puts the new one above it.
         auto* top = ui.NewCanvas("top", 2);
         Ui::Rect(top, "other", 100, 100, 300, 300);
       },
       "other"},
  };
  for (const auto& c : cases) {
    // The changes are not undone, so each case starts from a new Ui.
    Ui ui;
    auto* back = ui.Rect("back", 100, 100, 400, 400);
    auto* front = ui.Rect("front", 150, 150, 200, 200);
    c.change(ui, back, front);
    // The frame runs after the change, so the raycast sees the hierarchy as it now stands.
    ui.app->Step(1.0 / 60);
    EXPECT_EQ(HitName(ui, {200, 200}), c.expected) << c.what;
  }
}

TEST(Raycast, MissesOutsideEveryGraphic) {
  Ui ui;
  ui.Rect("box", 100, 100, 50, 50);
  ui.app->Step(1.0 / 60);
  // One unit left of the edge at 100 and level with the middle of the box, so x alone decides the
  // miss.
  EXPECT_EQ(HitName(ui, {99, 125}), "");
  EXPECT_EQ(HitName(ui, {125, 125}), "box");
}

TEST(PointerEvents, ClickGoesToTheNearestHandlerUpTheParents) {
  Ui ui;
  std::vector<std::string> log;
  auto* panel = ui.Rect("panel", 0, 0, 1000, 1000);
  panel->AddComponent<UiTest::Recorder>(&log);
  auto* icon = Ui::Rect(panel, "icon", 100, 100, 100, 100);  // no handler of its own
  (void)icon;
  ui.app->Step(1.0 / 60);

  // The icon covers 100..200 and takes the hit, yet the log names the panel, its nearest parent
  // with a handler. The pointer arrives with this click, hence the enter; the second click at the
  // same place has none.
  ui.pointer.Click({150, 150});
  EXPECT_EQ(log, (std::vector<std::string>{"panel:enter", "panel:down", "panel:up", "panel:click"}));

  log.clear();
  ui.pointer.Click({150, 150}, Engine::PointerButton::Right);
  EXPECT_EQ(log, (std::vector<std::string>{"panel:down", "panel:up", "panel:click-other"}));
}

TEST(PointerEvents, EnterAndExitChangeOnlyWhereTheChainsDiffer) {
  Ui ui;
  std::vector<std::string> log;
  auto* panel = ui.Rect("panel", 0, 0, 1000, 1000);
  auto* a = Ui::Rect(panel, "a", 0, 0, 100, 100);
  auto* b = Ui::Rect(panel, "b", 200, 0, 100, 100);
  for (auto* o : {panel, a, b}) o->AddComponent<UiTest::Recorder>(&log);
  ui.app->Step(1.0 / 60);

  ui.pointer.Move({50, 50});
  // The innermost object is entered first, then its parents. Going from a to b leaves the panel in
  // both chains, so it hears nothing; leaving everything exits from the inside out.
  EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "panel:enter"}));
  log.clear();
  ui.pointer.Move({250, 50});
  EXPECT_EQ(log, (std::vector<std::string>{"a:exit", "b:enter"}));
  log.clear();
  ui.pointer.Move({1500, 50});
  EXPECT_EQ(log, (std::vector<std::string>{"b:exit", "panel:exit"}));

  // An object that appears under a still pointer is entered on the next frame.
  log.clear();
  ui.pointer.Move({500, 500});
  // Drops the panel's enter from the move just made, so that what is left comes from the popup.
  log.clear();
  // Covers 400..600 both ways, so it appears right under the pointer at (500, 500).
  auto* popup = Ui::Rect(panel, "popup", 400, 400, 200, 200);
  popup->AddComponent<UiTest::Recorder>(&log);
  ui.app->Step(1.0 / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"popup:enter"}));
}

TEST(PointerEvents, PressReleasedElsewhereIsNoClick) {
  Ui ui;
  std::vector<std::string> log;
  ui.Rect("a", 0, 0, 100, 100)->AddComponent<UiTest::Recorder>(&log);
  ui.app->Step(1.0 / 60);
  ui.pointer.Move({50, 50});
  ui.pointer.Down({50, 50});
  ui.pointer.Move({300, 300});
  ui.pointer.Up({300, 300});
  // The release still goes to the object that was pressed, even though the pointer has left it.
  // The click is missing because the release happened elsewhere.
  EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a:down", "a:exit", "a:up"}));
}

// A drag source and a drop target that write down what they hear.
struct DragLog {
  std::vector<std::string> lines;
};

// Logs the stages of a drag and, if told to, cancels it from inside OnBeginDrag. It handles clicks
// too, so a test can tell a short press from a drag.
class Source : public Engine::Component,
               public Engine::IBeginDragHandler,
               public Engine::IDragHandler,
               public Engine::IEndDragHandler,
               public Engine::IPointerClickHandler {
 public:
  Source(DragLog* log, bool cancel) : log_(log), cancel_(cancel) {}
  void OnBeginDrag(Engine::PointerEventData& e) override {
    log_->lines.push_back("begin");
    if (cancel_) e.CancelDrag();
  }
  void OnDrag(Engine::PointerEventData& e) override {
    // Drag events in a row become one entry, so the expected logs do not depend on how many moves
    // the pointer makes on its way.
    if (log_->lines.empty() || log_->lines.back() != "drag") log_->lines.push_back("drag");
    last = e.position;
  }
  void OnEndDrag(Engine::PointerEventData&) override { log_->lines.push_back("end"); }
  void OnPointerClick(Engine::PointerEventData&) override { log_->lines.push_back("click"); }
  // Position of the latest drag event, kept up to date even when no new line is logged.
  Vector2 last;

 private:
  DragLog* log_;
  bool cancel_;
};

class Target : public Engine::Component, public Engine::IDropHandler {
 public:
  explicit Target(DragLog* log) : log_(log) {}
  void OnDrop(Engine::PointerEventData& e) override {
    // Names both ends of the drop. pointerDrag can be null, so it is tested before its name is
    // read.
    log_->lines.push_back("drop on " + gameObject().name() + " from " +
                          (e.pointerDrag ? e.pointerDrag->name() : std::string("nothing")));
  }

 private:
  DragLog* log_;
};

// The card covers x 100..200, pile A 600..700 and pile B 900..1000, all from y 100 to 250. The
// tests pick their start and release points from these ranges.
struct DragScene {
  Ui ui;
  DragLog log;
  Source* source;
  DragScene(bool cancel = false) {
    auto* s = ui.Rect("card", 100, 100, 100, 150);
    source = s->AddComponent<Source>(&log, cancel);
    auto* pileA = ui.Rect("pileA", 600, 100, 100, 150);
    pileA->AddComponent<Target>(&log);
    auto* pileB = ui.Rect("pileB", 900, 100, 100, 150);
    pileB->AddComponent<Target>(&log);
    // The pile's picture is a child; the drop still reaches the pile.
    Ui::Rect(pileB, "pileB-art", 10, 10, 80, 130);
    ui.app->Step(1.0 / 60);
  }
};

TEST(DragAndDrop, DropReachesTheObjectUnderThePointerAtRelease) {
  DragScene s;
  // The release point is over the art, which covers 910..990, so the drop has to climb to pile B.
  // It is logged before the source hears the end.
  s.ui.pointer.Drag({150, 150}, {950, 175});
  EXPECT_EQ(s.log.lines, (std::vector<std::string>{"begin", "drag", "drop on pileB from card", "end"}));
  EXPECT_EQ(s.source->last, (Vector2{950, 175}));

  // Released over nothing: the drag still ends, nobody gets a drop.
  s.log.lines.clear();
  s.ui.pointer.Drag({150, 150}, {1500, 900});
  EXPECT_EQ(s.log.lines, (std::vector<std::string>{"begin", "drag", "end"}));
}

TEST(DragAndDrop, MovementBelowTheThresholdIsAClickNotADrag) {
  DragScene s;
  // Derived from the event system's own threshold, so the distance stays two units short of it if
  // the setting changes.
  float small = s.ui.pointer.events().dragThreshold - 2;
  s.ui.pointer.Drag({150, 150}, {150 + small, 150});
  EXPECT_EQ(s.log.lines, (std::vector<std::string>{"click"}));
}

TEST(DragAndDrop, ABeginDragHandlerCanCancelSoNoDropFollows) {
  DragScene s(/*cancel=*/true);
  s.ui.pointer.Drag({150, 150}, {650, 175});
  // The release point is over pile A, so a drag still in progress would log a drop. The cancelled
  // source gets no drag, no end and no click either.
  EXPECT_EQ(s.log.lines, (std::vector<std::string>{"begin"}));
  // The pointer is free again: the next drag starts afresh.
  s.ui.pointer.Drag({150, 150}, {650, 175});
  // The log was not cleared, so the second begin is the whole result of the second gesture.
  EXPECT_EQ(s.log.lines, (std::vector<std::string>{"begin", "begin"}));
}

TEST(DragAndDrop, TouchesDragIndependently) {
  DragScene s;
  // Two pointers with different ids on the same app, each with its own press and drag state.
  Testing::PointerInput finger0(*s.ui.app, 0), finger1(*s.ui.app, 1);
  finger0.Down({150, 150});
  finger1.Down({650, 150});  // on a pile: no drag source there
  finger0.Move({400, 150});
  finger0.Move({620, 160});
  // The second finger lifts while the first still drags. That must not end the first one's drag,
  // whose release at x = 620 is over pile A.
  finger1.Up({650, 150});
  finger0.Up({620, 160});
  EXPECT_EQ(s.log.lines, (std::vector<std::string>{"begin", "drag", "drop on pileA from card", "end"}));
}

class Selectee : public Engine::Component, public Engine::ISelectHandler, public Engine::IDeselectHandler {
 public:
  explicit Selectee(std::vector<std::string>* log) : log_(log) {}
  void OnSelect(Engine::BaseEventData&) override { log_->push_back(gameObject().name() + ":select"); }
  void OnDeselect(Engine::BaseEventData&) override { log_->push_back(gameObject().name() + ":deselect"); }

 private:
  std::vector<std::string>* log_;
};

TEST(Selection, SelectAndDeselectAndPressingElsewhereClears) {
  Ui ui;
  std::vector<std::string> log;
  auto* a = ui.Rect("a", 0, 0, 100, 100);
  auto* b = ui.Rect("b", 200, 0, 100, 100);
  a->AddComponent<Selectee>(&log);
  b->AddComponent<Selectee>(&log);
  ui.app->Step(1.0 / 60);
  auto& es = ui.pointer.events();

  es.SetSelectedGameObject(a);
  es.SetSelectedGameObject(a);  // again: nothing new
  es.SetSelectedGameObject(b);
  // The old object is told before the new one, so a:deselect comes ahead of b:select.
  EXPECT_EQ(log, (std::vector<std::string>{"a:select", "a:deselect", "b:select"}));
  EXPECT_EQ(es.currentSelectedGameObject(), b);

  log.clear();
  ui.pointer.Click({1500, 500});  // empty canvas
  // Nothing is selected in place of b, but b still has to hear that it lost the selection.
  EXPECT_EQ(log, (std::vector<std::string>{"b:deselect"}));
  EXPECT_EQ(es.currentSelectedGameObject(), nullptr);
}

}  // namespace

#include <SDL.h>

#include "engine/platform/PlatformEvents.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"

namespace {

// SDL's events as the window forwards them: window points in a letterboxed window.
struct WindowedScreen {
  // The initialisers save the old sizes before the constructor body sets new ones. Screen keeps
  // its size globally, so without the destructor putting it back later tests would run in this
  // window.
  Engine::Vector2Int oldWindow = Engine::Screen::windowSize(), oldPixels = Engine::Screen::pixelSize();
  // A 1000 × 500 window: the canvas is scaled by 500/1080 and centred with bars left and right.
  WindowedScreen() { Engine::Screen::SetSize({1000, 500}, {1000, 500}); }
  ~WindowedScreen() { Engine::Screen::SetSize(oldWindow, oldPixels); }
  // The scale is about 0.463 and each bar is (1000 - 888.9) / 2 = 55.6 wide. y is flipped because
  // it grows upwards on the canvas and downwards in the window.
  static Engine::Vector2 ToWindow(Engine::Vector2 canvas) {
    float scale = 500.0f / 1080.0f, bar = (1000 - 1920 * scale) / 2;
    return {bar + canvas.x * scale, 500 - canvas.y * scale};
  }
};

// SDL_Event is a union, so the member that matches the type is filled; a type other than motion is
// treated as a button event. Zeroing it first leaves the device id at 0, so the event passes for
// one from a real mouse.
SDL_Event Mouse(Uint32 type, Engine::Vector2 windowPoint, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = static_cast<Sint32>(windowPoint.x);
    e.motion.y = static_cast<Sint32>(windowPoint.y);
  } else {
    e.button.button = button;
    e.button.x = static_cast<Sint32>(windowPoint.x);
    e.button.y = static_cast<Sint32>(windowPoint.y);
  }
  return e;
}

TEST(PointerEvents, SdlMouseAndTouchEventsArriveInCanvasUnits) {
  Ui ui;
  WindowedScreen screen;
  int clicks = 0;
  auto* o = ui.Rect("button", 900, 500, 200, 100);
  o->AddComponent<Engine::Button>()->onClick.AddListener([&] { ++clicks; });
  ui.app->Step(1.0 / 60);

  // The button spans 900..1100 by 500..600, so this is its middle. In the window that is about
  // (518.5, 245.4).
  Engine::Vector2 centre = WindowedScreen::ToWindow({1000, 550});
  Engine::PlatformEvents::Dispatch(Mouse(SDL_MOUSEMOTION, centre));
  Engine::PlatformEvents::Dispatch(Mouse(SDL_MOUSEBUTTONDOWN, centre));
  Engine::PlatformEvents::Dispatch(Mouse(SDL_MOUSEBUTTONUP, centre));
  EXPECT_EQ(clicks, 1);
  const auto* data = ui.pointer.events().GetPointerData(Engine::EventSystem::MousePointerId);
  ASSERT_NE(data, nullptr);
  // Mouse cuts the point to whole numbers, and one window point is 1080 / 500 = 2.16 canvas units.
  // That is why a tolerance of 3 is needed.
  EXPECT_NEAR(data->position.x, 1000, 3);
  EXPECT_NEAR(data->position.y, 550, 3);

  // Outside the button (in the left bar of the window): no click.
  Engine::PlatformEvents::Dispatch(Mouse(SDL_MOUSEBUTTONDOWN, {10, 250}));
  // The left bar is 55.6 wide, so x = 10 is not on the canvas at all.
  Engine::PlatformEvents::Dispatch(Mouse(SDL_MOUSEBUTTONUP, {10, 250}));
  EXPECT_EQ(clicks, 1);

  // A finger: SDL gives 0..1 of the window.
  SDL_Event touch{};
  touch.type = SDL_FINGERDOWN;
  touch.tfinger.touchId = 1;
  touch.tfinger.fingerId = 4;
  // Divided by the window's 1000 and 500, so the finger lands on the same point as the mouse did.
  // y still grows downwards.
  touch.tfinger.x = centre.x / 1000;
  touch.tfinger.y = centre.y / 500;
  Engine::PlatformEvents::Dispatch(touch);
  // The same struct is sent again with the same finger id, so the release is matched to the press.
  touch.type = SDL_FINGERUP;
  Engine::PlatformEvents::Dispatch(touch);
  EXPECT_EQ(clicks, 2);
  // The mouse events SDL makes up from that touch are not counted twice.
  SDL_Event synthetic = Mouse(SDL_MOUSEBUTTONDOWN, centre);
  // SDL marks mouse events it derives from touches with this id. A pair without the mark gave a
  // click above, so here the mark alone keeps the count at 2.
  synthetic.button.which = SDL_TOUCH_MOUSEID;
  Engine::PlatformEvents::Dispatch(synthetic);
  synthetic.type = SDL_MOUSEBUTTONUP;
  Engine::PlatformEvents::Dispatch(synthetic);
  EXPECT_EQ(clicks, 2);
}

}  // namespace

namespace {

// Throws from its click handler to show that one failing component neither stops the event nor
// ends the test.
class Thrower : public Engine::Component, public Engine::IPointerClickHandler {
 public:
  void OnPointerClick(Engine::PointerEventData&) override { throw std::runtime_error("handler failed"); }
};

TEST(PointerEvents, AFailingHandlerIsLoggedAndAVanishedDragSourceEndsQuietly) {
  DragScene s;
  int clicks = 0;
  auto* both = s.ui.Rect("both", 1200, 600, 100, 100);
  // Added before the button, so in component order the failure comes first and could cut off the
  // click that follows.
  both->AddComponent<Thrower>();
  both->AddComponent<Engine::Button>()->onClick.AddListener([&] { ++clicks; });
  s.ui.app->Step(1.0 / 60);
  // Has to exist before the click, or the logged failure would not be captured.
  Engine::LogCapture log;
  s.ui.pointer.Click({1250, 650});
  EXPECT_TRUE(log.Contains("handler failed"));
  EXPECT_EQ(clicks, 1) << "the other handler on the object still ran";

  // The dragged card is destroyed half way: the gesture ends without a drop or an end.
  s.ui.pointer.Move({150, 150});
  s.ui.pointer.Down({150, 150});
  // Moves 150 units, far enough to start the drag, so begin and drag are logged before the card
  // goes away.
  s.ui.pointer.Move({300, 150});
  Engine::Object::Destroy(&s.source->gameObject());
  // The frame lets the destruction take effect while the pointer is still held down. From here on
  // s.source must not be used.
  s.ui.app->Step(1.0 / 60);
  s.ui.pointer.Move({620, 160});
  // This point is over pile A, so a drag that was still alive would log a drop here.
  s.ui.pointer.Up({620, 160});
  EXPECT_EQ(s.log.lines, (std::vector<std::string>{"begin", "drag"}));
}

}  // namespace
