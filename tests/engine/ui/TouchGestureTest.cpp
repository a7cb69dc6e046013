/*
 * Plays scripted finger movements into the UI and checks which clicks, scrolls and drops come out.
 * Each case is a list of steps that are sent as pointer events or spent as waiting time, against a
 * full-screen listener with a draggable card in front of it. Both write to one shared log, which
 * is filtered and compared with the expected list. Time matters as much as position, since the
 * same path can be a swipe or a plain press depending on how long it takes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiFixture.h"

namespace {

using Engine::PointerEvent;
using Engine::Vector2;
using UiTest::Ui;

// Hears what the story's full-screen catcher hears: clicks of either button and the wheel.
class Screen : public UiTest::Recorder, public Engine::IScrollHandler {
 public:
  explicit Screen(std::vector<std::string>* log) : Recorder(log), log_(log) {}
  // Only the sign of the vertical scroll counts here, so the size of a notch is not checked.
  void OnScroll(Engine::PointerEventData& e) override { log_->push_back(e.scrollDelta.y > 0 ? "scroll-back" : "scroll-on"); }

 private:
  std::vector<std::string>* log_;
};

// Something a finger can drag (a card).
class Card : public Engine::Component, public Engine::IBeginDragHandler, public Engine::IDragHandler,
             public Engine::IEndDragHandler {
 public:
  // The card handles drags but not clicks, which is why holding it still and letting go is
  // expected to leave nothing in the log.
  explicit Card(std::vector<std::string>* log) : log_(log) {}
  void OnBeginDrag(Engine::PointerEventData&) override {}
  void OnDrag(Engine::PointerEventData&) override {}
  void OnEndDrag(Engine::PointerEventData&) override { log_->push_back("card:dropped"); }

 private:
  std::vector<std::string>* log_;
};

// A Wait uses only seconds; the other kinds use finger and at.
struct Step {
  enum Kind { Down, Move, Up, Wait } kind;
  int finger = 0;
  Vector2 at;
  double seconds = 0;
};

Step Down(int f, Vector2 p) { return {Step::Down, f, p}; }
Step Move(int f, Vector2 p) { return {Step::Move, f, p}; }
Step Up(int f, Vector2 p) { return {Step::Up, f, p}; }
Step Wait(double s) { return {Step::Wait, 0, {}, s}; }

TEST(TouchGestures, ATapClicksAndTheOtherGesturesTakeTheRightButtonOrTheWheel) {
  struct Case {
    const char* what;
    std::vector<Step> steps;
    std::vector<std::string> heard;  // clicks and scrolls only
  };
  // This point is clear of the card, which spans x 1200 to 1400 and y 200 to 600. The card cases
  // press at (1300, 500), inside it. y grows upwards, so subtracting from it moves the finger
  // down.
  const Vector2 p{600, 500};
  const Case cases[] = {
      {"a tap is a click", {Down(0, p), Wait(0.1), Up(0, p)}, {"screen:click"}},
      {"a long press is a right click where it rests, and no click on lifting",
       {Down(0, p), Wait(0.4), Move(0, p + Vector2{3, 2}), Wait(0.4), Up(0, p)}, {"screen:click-other"}},
      {"a press that wandered is no long press, just a press", {Down(0, p), Move(0, p + Vector2{90, 0}), Wait(1.0), Up(0, p + Vector2{90, 0})},
       {"screen:click"}},
      {"two fingers tapped together are one right click",
       {Down(0, p), Down(1, p + Vector2{150, 0}), Wait(0.1), Up(1, p + Vector2{150, 0}), Up(0, p)}, {"screen:click-other"}},
      {"so are they when the first lifts first",
       {Down(0, p), Down(1, p + Vector2{150, 0}), Wait(0.1), Up(0, p), Wait(0.05), Up(1, p + Vector2{150, 0})}, {"screen:click-other"}},
      {"or both in the one event a browser sends", {Down(0, p), Down(1, p + Vector2{150, 0}), Up(0, p), Up(1, p + Vector2{150, 0})},
       {"screen:click-other"}},
      {"a quick swipe down goes back a notch, without a click",
       {Down(0, p), Wait(0.05), Move(0, p - Vector2{0, 100}), Wait(0.05), Up(0, p - Vector2{10, 200})}, {"scroll-back"}},
      {"a slow one is just a press", {Down(0, p), Wait(0.3), Move(0, p - Vector2{0, 100}), Wait(0.3), Up(0, p - Vector2{0, 200})},
       {"screen:click"}},
      {"so is a swipe up", {Down(0, p), Move(0, p + Vector2{0, 100}), Up(0, p + Vector2{0, 200})}, {"screen:click"}},
      {"a card dragged down is dropped, not a swipe",
       {Down(0, {1300, 500}), Move(0, {1300, 400}), Up(0, {1300, 300})}, {"card:dropped"}},
      {"a card held still is not a long press", {Down(0, {1300, 500}), Wait(1.0), Up(0, {1300, 500})}, {}},
  };
  for (const auto& c : cases) {
    // A new UI for each case keeps a gesture left half finished from affecting the next one.
    Ui ui;
    std::vector<std::string> log;
    ui.Rect("screen", 0, 0, 1920, 1080)->AddComponent<Screen>(&log);
    auto* card = ui.Rect("card", 1200, 200, 200, 400);
    card->AddComponent<Card>(&log);
    ui.app->Step(1.0 / 60);
    for (const Step& s : c.steps) {
      if (s.kind == Step::Wait) {
        // Waiting sends no event, so a resting finger is just time passing. Each event below adds
        // a frame of its own: the quick swipe lasts about 0.13 s from press to lift, the slow one
        // about 0.63 s.
        ui.app->RunFor(s.seconds);
        continue;
      }
      PointerEvent e;
      e.kind = s.kind == Step::Down ? PointerEvent::Kind::Down : s.kind == Step::Move ? PointerEvent::Kind::Move : PointerEvent::Kind::Up;
      e.position = s.at;
      // The id tells the fingers apart, so two presses can be down at once.
      e.pointerId = s.finger;
      ui.pointer.events().HandleEvent(e);
      ui.app->Step(1.0 / 60);
    }
    std::vector<std::string> heard;
    for (const auto& l : log)
      if (l.find("click") != std::string::npos || l.find("scroll") != std::string::npos || l.find("dropped") != std::string::npos)
        heard.push_back(l);
    // The whole list is compared, so an extra click fails just as a missing one does.
    EXPECT_EQ(heard, c.heard) << c.what;
  }
}

}  // namespace
