// Drawing only when something visible changed: frames drawn are counted on the manual clock.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/async/Awaitables.h"
#include "engine/core/Redraw.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputModule.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace {

using namespace Engine;

const bool kScreenlessDrivers = [] {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return true;
}();

// A headless app with the window and input modules and one canvas holding two boxes.
struct Stage {
  Testing::TestApp app;
  WindowModule* window = &WindowModule::Install(*app);
  Testing::PointerInput pointer{*app};
  Scene* scene = &app.LoadEmptyScene();
  GameObject* canvas = nullptr;
  GameObject* box = nullptr;
  GameObject* other = nullptr;
  Label* label = nullptr;

  Stage() {
    canvas = GameObject::CreateRoot(*scene, "Canvas");
    canvas->AddComponent<Canvas>();
    box = UiTest::Ui::Rect(canvas, "box", 100, 100, 200, 100);
    other = UiTest::Ui::Rect(canvas, "other", 400, 100, 200, 100);
    GameObject* text = UiTest::Ui::Rect(canvas, "text", 100, 400, 800, 100, false);
    label = text->AddComponent<Label>();
    label->SetText("Speed");
    Settle();
  }
  // Steps until a frame draws nothing more (at most a second's worth).
  void Settle() {
    for (int i = 0; i < 60; ++i) {
      auto before = window->framesDrawn();
      app->Step(1.0 / 60);
      if (window->framesDrawn() == before) return;
    }
    FAIL() << "the stage never stopped drawing";
  }
  // Frames drawn over n frames of 1/60 s.
  int Drawn(int frames) {
    auto before = window->framesDrawn();
    app->RunFrames(frames, 1.0 / 60);
    return static_cast<int>(window->framesDrawn() - before);
  }
};

TEST(Redraw, AnIdleSceneDrawsNothingAndEachChangeDrawsOneFrame) {
  Stage s;
  EXPECT_EQ(s.Drawn(30), 0);
  struct Case {
    const char* what;
    std::function<void(Stage&)> change;
  };
  const std::vector<Case> cases = {
      {"colour", [](Stage& s) { s.box->GetComponent<UiTest::Box>()->SetColor({1, 0, 0, 1}); }},
      {"position", [](Stage& s) { RectTransform::Of(*s.box).SetAnchoredPosition({120, 140}); }},
      {"size", [](Stage& s) { RectTransform::Of(*s.box).SetSizeDelta({50, 50}); }},
      {"scale", [](Stage& s) { s.other->transform().SetLocalScale({2, 2, 1}); }},
      {"rotation", [](Stage& s) { s.other->transform().SetLocalRotation(10); }},
      {"sibling order", [](Stage& s) { s.box->SetSiblingIndex(5); }},
      {"hidden", [](Stage& s) { s.other->SetActive(false); }},
      {"shown", [](Stage& s) { s.other->SetActive(true); }},
      {"component off", [](Stage& s) { s.box->GetComponent<UiTest::Box>()->SetEnabled(false); }},
      {"group alpha", [](Stage& s) { s.canvas->AddComponent<CanvasGroup>()->SetAlpha(0.5f); }},
      {"group alpha again", [](Stage& s) { s.canvas->GetComponent<CanvasGroup>()->SetAlpha(0.25f); }},
      {"destroyed", [](Stage& s) { Object::Destroy(s.other); }},
      {"new object", [](Stage& s) { UiTest::Ui::Rect(s.canvas, "late", 700, 700, 10, 10); }},
  };
  for (const auto& c : cases) {
    c.change(s);
    EXPECT_EQ(s.Drawn(10), 1) << c.what;
  }
  // Writing what is already there changes nothing on screen.
  s.box->GetComponent<UiTest::Box>()->SetColor({1, 0, 0, 1});
  s.canvas->GetComponent<CanvasGroup>()->SetAlpha(0.25f);
  s.other = nullptr;
  EXPECT_EQ(s.Drawn(10), 0);
}

// Every way of moving, turning, scaling, sizing or re-parenting an object asks for a frame when
// the value changes and not when it is written again unchanged. The object sits under a moved,
// turned and scaled parent so that world setters really go through the parent.
TEST(Redraw, EveryTransformSetterMarksAChangeAndNotTheSameValue) {
  Stage s;
  GameObject* parent = UiTest::Ui::Rect(s.canvas, "parent", 300, 200, 400, 300, false);
  parent->transform().SetLocalScale({2, 0.5f, 1});
  parent->transform().SetLocalRotation(30);
  GameObject* elsewhere = UiTest::Ui::Rect(s.canvas, "elsewhere", 900, 200, 100, 100, false);
  using Set = std::function<void(GameObject&)>;
  auto rt = [](GameObject& o) -> RectTransform& { return RectTransform::Of(o); };
  struct Case {
    const char* what;
    Set set;
  };
  const std::vector<Case> cases = {
      {"local position", [](GameObject& o) { o.transform().SetLocalPosition({7, 8, 0}); }},
      {"world position", [](GameObject& o) { o.transform().SetPosition({333.3f, 444.4f, 0}); }},
      {"local scale", [](GameObject& o) { o.transform().SetLocalScale({1.5f, 1.5f, 1}); }},
      {"local rotation", [](GameObject& o) { o.transform().SetLocalRotation(12.5f); }},
      {"world rotation", [](GameObject& o) { o.transform().SetRotation(-7); }},
      {"parent", [=](GameObject& o) { o.transform().SetParent(&elsewhere->transform(), true); }},
      {"sibling index", [](GameObject& o) { o.transform().SetAsFirstSibling(); }},
      {"anchored position", [=](GameObject& o) { rt(o).SetAnchoredPosition({-20.25f, 31}); }},
      {"anchor min", [=](GameObject& o) { rt(o).SetAnchorMin({0.1f, 0.2f}); }},
      {"anchor max", [=](GameObject& o) { rt(o).SetAnchorMax({0.9f, 0.7f}); }},
      {"anchors", [=](GameObject& o) { rt(o).SetAnchors({0.3f, 0.3f}, {0.6f, 0.6f}); }},
      {"pivot", [=](GameObject& o) { rt(o).SetPivot({0, 1}); }},
      {"size delta", [=](GameObject& o) { rt(o).SetSizeDelta({61, 62}); }},
      {"offset min", [=](GameObject& o) { rt(o).SetOffsetMin({-40.5f, -30}); }},
      {"offset max", [=](GameObject& o) { rt(o).SetOffsetMax({40, 30.5f}); }},
      {"size with anchors", [=](GameObject& o) { rt(o).SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 77); }},
      {"size", [=](GameObject& o) { rt(o).SetSize({88, 99}); }},
      {"inset from an edge", [=](GameObject& o) { rt(o).SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 13.3f, 55); }},
      {"stretch", [=](GameObject& o) { rt(o).StretchToParent(); }},
  };
  for (const auto& c : cases) {
    GameObject* o = UiTest::Ui::Rect(parent, c.what, 10.1f, 20.2f, 50, 40, false);
    UiTest::Ui::Rect(parent, "sibling", 0, 0, 10, 10, false);
    s.Settle();
    ASSERT_FALSE(Redraw::Take()) << c.what;
    c.set(*o);
    EXPECT_TRUE(Redraw::Take()) << c.what << ": a changed value draws";
    c.set(*o);
    EXPECT_FALSE(Redraw::Take()) << c.what << ": the same value again draws nothing";
    Object::Destroy(o);
  }
}

// New glyphs, or glyphs at a new size, may take a second frame (the atlas grows while the
// first one draws), but no more.
TEST(Redraw, NewTextAndANewWindowSizeDrawAndSettle) {
  Stage s;
  const std::vector<std::pair<const char*, std::function<void(Stage&)>>> cases = {
      {"text", [](Stage& s) { s.label->SetText("ノエラとスピード"); }},
      {"window size", [](Stage& s) { s.window->SetHeadlessSize(1280, 720); }},
  };
  for (const auto& [what, change] : cases) {
    change(s);
    int drawn = s.Drawn(10);
    EXPECT_GE(drawn, 1) << what;
    EXPECT_LE(drawn, 2) << what;
    EXPECT_EQ(s.Drawn(30), 0) << what;
  }
}

TEST(Redraw, HoverDrawsUntilTheTintHasFaded) {
  Stage s;
  s.box->AddComponent<Button>();
  s.Settle();
  s.pointer.Move({150, 150});
  // The highlight fades in over a tenth of a second of real time, drawing every frame.
  EXPECT_EQ(s.Drawn(6), 6);
  s.Settle();
  EXPECT_EQ(s.Drawn(30), 0);
  s.pointer.Move({1500, 900});
  EXPECT_GE(s.Drawn(3), 3);
}

TEST(Redraw, AFadeDrawsEveryFrameUntilItEndsAndThenStops) {
  Stage s;
  s.box->GetComponent<UiTest::Box>()->CrossFadeAlpha(0, 0.5f, false);
  EXPECT_EQ(s.Drawn(30), 30);
  int tail = s.Drawn(10);
  EXPECT_LE(tail, 2);  // the frame that reaches the end, and no more
  EXPECT_EQ(s.Drawn(30), 0);
}

// Moves its object a little each frame for a number of frames, as a tween does.
class Mover : public Component {
 public:
  int frames = 20;

 protected:
  void Update() override {
    if (frames-- <= 0) return;
    auto& rt = RectTransform::Of(gameObject());
    rt.SetAnchoredPosition(rt.anchoredPosition() + Vector2{5, 0});
  }
};

TEST(Redraw, AnimationDrawsEachFrameItMoves) {
  Stage s;
  s.box->AddComponent<Mover>();
  EXPECT_EQ(s.Drawn(20), 20);
  EXPECT_EQ(s.Drawn(20), 0);
}

// The loop's idle wait, driven as the real loop drives it: step by the wait it allows.
TEST(Redraw, IdleWaitsEndWhenAGameClockDelayFallsDue) {
  Stage s;
  // Nothing waits and nothing changes: the loop may sleep as long as it ever does.
  EXPECT_EQ(s.app->IdleWaitSeconds(), s.app->longestIdleSeconds);
  std::uint64_t resumedFrame = 0;
  double resumedAt = 0;
  auto wait = [&]() -> Task<> {
    co_await Delay(500);
    resumedFrame = Time::frameCount();
    resumedAt = Time::time();
  };
  const double started = Time::time();
  auto task = wait();
  s.app->Step(1.0 / 60);  // an ordinary frame after the start
  int steps = 0;
  while (resumedFrame == 0 && steps < 100) {
    // The game clock moves by frames (each at most its maximum delta): a delay on it is
    // looked at every idle step, however far off it is.
    double w = s.app->IdleWaitSeconds();
    EXPECT_LE(w, s.app->idleStepSeconds + 1e-9);
    s.app->Step(std::max(w, 0.001));
    ++steps;
  }
  ASSERT_NE(resumedFrame, 0u);
  EXPECT_NEAR(resumedAt - started, 0.5, 0.002);  // on time, not a poll interval late
  EXPECT_LE(steps, 6);                           // a handful of idle frames, not thirty
  // A coroutine that wants the next frame keeps the loop stepping.
  bool done = false;
  auto nextFrame = [&]() -> Task<> {
    co_await NextFrame();
    done = true;
  };
  auto t2 = nextFrame();
  EXPECT_EQ(s.app->IdleWaitSeconds(), 0);
  s.app->Step(1.0 / 60);
  EXPECT_TRUE(done);
  // At half speed a game-clock delay takes twice the real time.
  s.app->clock().SetTimeScale(0.5f);
  auto slow = [&]() -> Task<> { co_await Delay(40); };
  auto t3 = slow();
  EXPECT_NEAR(s.app->IdleWaitSeconds(), 0.08, 0.002);
  s.app->clock().SetTimeScale(1);
}

TEST(WorkerPoolStart, ThreadsStartOnlyWhenWorkComesAndNoMoreThanAllowed) {
  WorkerPool pool(3);
  EXPECT_EQ(pool.threadCount(), 0);
  std::atomic<int> ran{0};
  for (int i = 0; i < 20; ++i) pool.Post([&] { ++ran; });
  EXPECT_GE(pool.threadCount(), 1);
  EXPECT_LE(pool.threadCount(), 3);
  pool.Stop();
  EXPECT_EQ(ran.load(), 20);
  EXPECT_LE(WorkerPool::DefaultThreads(), 4);
  EXPECT_GE(WorkerPool::DefaultThreads(), 1);
}

}  // namespace
