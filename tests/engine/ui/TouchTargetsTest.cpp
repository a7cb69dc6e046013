// On a small touch screen a tap reaches the nearest control within a fingertip's region, which
// grows into the room its neighbours leave and never reaches over a window in front.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/TouchTargets.h"
#include "engine/ui/UiFixture.h"

namespace {

using Engine::TouchTargets::FingerSize;
using UiTest::Ui;

struct SmallScreen {
  SmallScreen() { Engine::TouchTargets::SetSmallTouchScreen(true); }
  ~SmallScreen() { Engine::TouchTargets::SetSmallTouchScreen(false); }
};

struct Row {
  Ui ui;
  int left = 0, right = 0, behind = 0, front = 0;
  Engine::GameObject* window = nullptr;
  Row() {
    // A catcher of clicks over the whole canvas, and two small buttons 20 apart on it.
    ui.Rect("behind", 0, 0, 1920, 1080)->AddComponent<Engine::Button>()->onClick.AddListener([this] { ++behind; });
    ui.Rect("left", 400, 300, 100, 40)->AddComponent<Engine::Button>()->onClick.AddListener([this] { ++left; });
    ui.Rect("right", 520, 300, 100, 40)->AddComponent<Engine::Button>()->onClick.AddListener([this] { ++right; });
    ui.app->Step(1.0 / 60);
  }
  void OpenWindow() {
    // A window in front: a blocker over the screen and its one button.
    window = ui.NewCanvas("Window", 100);
    Ui::Rect(window, "blocker", 0, 0, 1920, 1080);
    Ui::Rect(window, "front", 450, 500, 100, 40)->AddComponent<Engine::Button>()->onClick.AddListener([this] { ++front; });
    ui.app->Step(1.0 / 60);
  }
  const Engine::TouchTargets::Region* RegionOf(const std::vector<Engine::TouchTargets::Region>& all, const char* name) {
    for (const auto& r : all)
      if (r.control->gameObject().name() == name) return &r;
    return nullptr;
  }
};

TEST(TouchTargets, ATapReachesTheNearestControlWithinAFingertip) {
  SmallScreen small;
  Row s;
  struct Tap {
    Engine::Vector2 at;
    int left, right, behind;
  } taps[] = {
      {{450, 320}, 1, 0, 0},   // on the left button
      {{450, 280}, 1, 0, 0},   // below it, within a fingertip
      {{505, 330}, 1, 0, 0},   // in the gap, nearer the left one
      {{515, 330}, 0, 1, 0},   // in the gap, nearer the right one
      {{590, 370}, 0, 1, 0},   // above the right one
      {{630, 320}, 0, 1, 0},   // right of it
      {{660, 320}, 0, 0, 1},   // beyond a fingertip there
      {{450, 250}, 0, 0, 1},   // beyond a fingertip: the screen behind
  };
  for (const Tap& t : taps) {
    s.left = s.right = s.behind = 0;
    s.ui.pointer.Click(t.at);
    EXPECT_EQ(s.left, t.left) << t.at.x << "," << t.at.y;
    EXPECT_EQ(s.right, t.right) << t.at.x << "," << t.at.y;
    EXPECT_EQ(s.behind, t.behind) << t.at.x << "," << t.at.y;
  }
  const auto regions = Engine::TouchTargets::Regions();
  const auto* left = s.RegionOf(regions, "left");
  const auto* right = s.RegionOf(regions, "right");
  ASSERT_TRUE(left && right);
  EXPECT_FLOAT_EQ(left->region.height, FingerSize);
  EXPECT_FLOAT_EQ(left->region.xMax(), 510) << "split in the middle of the gap";
  EXPECT_FLOAT_EQ(right->region.xMin(), 510);
  EXPECT_FLOAT_EQ(left->region.xMin(), 400 - (FingerSize - 100) / 2);
  EXPECT_FLOAT_EQ(s.RegionOf(regions, "behind")->region.width, 1920) << "the catcher keeps its own rectangle";
}

TEST(TouchTargets, AWindowInFrontCoversTheScreensRegionsAndAnEdgeMovesOne) {
  SmallScreen small;
  Row s;
  s.OpenWindow();
  const auto regions = Engine::TouchTargets::Regions();
  EXPECT_EQ(s.RegionOf(regions, "left"), nullptr) << "behind the window's blocker";
  ASSERT_NE(s.RegionOf(regions, "front"), nullptr);
  s.ui.pointer.Click({450, 280});
  EXPECT_EQ(s.left, 0) << "a tap on the blocker reaches nothing behind it";
  s.ui.pointer.Click({500, 560});
  EXPECT_EQ(s.front, 1) << "above the window's button, within a fingertip";

  // A control at the canvas's edge: its region moves inside rather than being cut.
  auto* corner = Ui::Rect(s.window, "corner", 1880, 1060, 40, 20);
  corner->AddComponent<Engine::Button>();
  s.ui.app->Step(1.0 / 60);
  const auto after = Engine::TouchTargets::Regions();
  const auto* r = s.RegionOf(after, "corner");
  ASSERT_NE(r, nullptr);
  EXPECT_FLOAT_EQ(r->region.xMax(), 1920);
  EXPECT_FLOAT_EQ(r->region.yMax(), 1080);
  EXPECT_FLOAT_EQ(r->region.width, FingerSize);
  EXPECT_FLOAT_EQ(r->region.height, FingerSize);
}

TEST(TouchTargets, OnTheDesktopARegionIsTheControlsRectangle) {
  Row s;
  s.ui.pointer.Click({450, 280});
  EXPECT_EQ(s.left, 0);
  EXPECT_EQ(s.behind, 1);
  const auto regions = Engine::TouchTargets::Regions();
  const auto* left = s.RegionOf(regions, "left");
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->region, left->drawn);
}

}  // namespace
