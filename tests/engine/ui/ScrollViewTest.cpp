/*
 * Scrolls a list by code, wheel and drag, and checks where its content ends up, what can be hit
 * and what is drawn. Each test builds its own ScrollScene, whose constructor ends with one frame
 * so that the rows are laid out before the test aims at them. The content is 1000 high in a
 * 300-high viewport, so its top travels 700 units, from 400 at the start of the list to 1100 at
 * its end.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFixture.h"

namespace {

using Engine::Color;
using Engine::GameObject;
using UiTest::Ui;

// A 400 × 300 viewport at (100, 100) over a list of ten 100-high rows, 1000 high in all,
// coloured red and blue by turns.
struct ScrollScene {
  Ui ui;
  Engine::ScrollRect* scroll;
  Engine::RectTransform* content;
  std::vector<GameObject*> rows;
  explicit ScrollScene(bool window = false) {
    if (window) Engine::WindowModule::Install(*ui.app);
    auto* view = ui.Rect("scroll view", 100, 100, 400, 300, false);
    view->AddComponent<Engine::RectMask2D>();
    scroll = view->AddComponent<Engine::ScrollRect>();
    // Without inertia the content stays where a wheel turn or a drag leaves it, so exact positions
    // can be checked.
    scroll->inertia = false;
    auto* c = view->CreateChild("content");
    content = &Engine::RectTransform::Of(*c);
    content->SetAnchors({0, 1}, {1, 1});  // stretched across the top
    content->SetPivot({0, 1});
    // The size is relative to the anchors: no width beyond the viewport's 400, and a full 1000
    // high because both anchors share the same y.
    content->SetSizeDelta({0, 1000});
    content->SetAnchoredPosition({0, 0});
    c->AddComponent<Engine::VerticalLayoutGroup>()->childForceExpandWidth = true;  // rows as wide as the list
    for (int i = 0; i < 10; ++i) {
      auto* row = c->CreateChild("row" + std::to_string(i));
      Engine::RectTransform::Of(*row);
      row->AddComponent<Engine::LayoutElement>()->SetPreferredHeight(100);
      auto* box = row->AddComponent<UiTest::Box>();
      box->SetColor(i % 2 == 0 ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1});
      rows.push_back(row);
    }
    scroll->SetContent(content);
    ui.app->Step(1.0 / 60);
  }
  float contentTop() { return content->worldRect().yMax(); }
};

TEST(ScrollView, NormalizedPositionRunsFromTopToBottom) {
  ScrollScene s;
  EXPECT_FLOAT_EQ(s.scroll->verticalNormalizedPosition(), 1.0f);
  EXPECT_FLOAT_EQ(s.contentTop(), 400);
  s.scroll->SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(s.content->worldRect().yMin(), 100) << "the bottom of the list meets the viewport's";
  s.scroll->SetVerticalNormalizedPosition(0.5f);
  // Half the travel, 700 / 2 = 350, above the starting top.
  EXPECT_FLOAT_EQ(s.contentTop(), 400 + 350);
  EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 0.5f, 1e-5);
}

TEST(ScrollView, WheelAndDragMoveTheContentWithinItsEdges) {
  ScrollScene s;
  std::vector<Engine::Vector2> heard;
  s.scroll->onValueChanged.AddListener([&](Engine::Vector2 v) { heard.push_back(v); });
  s.ui.pointer.Scroll({300, 250}, -2);  // towards the player: further down the list
  EXPECT_FLOAT_EQ(s.contentTop(), 400 + 2 * s.scroll->scrollSensitivity);
  s.ui.pointer.Scroll({300, 250}, 10);  // far past the top
  EXPECT_FLOAT_EQ(s.contentTop(), 400);

  s.ui.pointer.Drag({300, 150}, {300, 350});
  EXPECT_FLOAT_EQ(s.contentTop(), 600) << "the list follows the finger from where it landed";
  // From 600 this drag asks for 850 more, which would be 1450, but the top stops at 1100.
  s.ui.pointer.Drag({300, 150}, {300, 1000});
  EXPECT_FLOAT_EQ(s.content->worldRect().yMin(), 100) << "held at the bottom";
  EXPECT_FLOAT_EQ(s.scroll->verticalNormalizedPosition(), 0);
  s.ui.app->Step(1.0 / 60);
  ASSERT_FALSE(heard.empty());
  EXPECT_FLOAT_EQ(heard.back().y, 0);

  // Outside the viewport the wheel does nothing.
  s.ui.pointer.Scroll({1000, 250}, 3);
  EXPECT_FLOAT_EQ(s.scroll->verticalNormalizedPosition(), 0);
}

TEST(ScrollView, ClippedRowsAreNeitherHitNorDrawn) {
  ScrollScene s(/*window=*/true);
  // Row 3 spans 0..100 in canvas units, below the viewport's bottom edge at 100.
  auto hitBelow = s.ui.pointer.events().Raycast({300, 50});
  EXPECT_FALSE(hitBelow.isValid());
  auto hitInside = s.ui.pointer.events().Raycast({300, 350});
  ASSERT_TRUE(hitInside.isValid());
  EXPECT_EQ(hitInside.gameObject->name(), "row0");

  auto* window = Engine::WindowModule::Current();
  ASSERT_NE(window, nullptr);
  window->Render();
  SDL_Surface* shot = window->ReadPixels();
  ASSERT_NE(shot, nullptr);
  auto pixel = [&](int x, int canvasY) {
    // Canvas y counts up from the bottom while surface rows count down from the top, so canvas y
    // 350 is row 729. A pixel takes four bytes, of which the first three are read as red, green
    // and blue.
    int y = 1080 - 1 - canvasY;
    const auto* p = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch + x * 4;
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  EXPECT_EQ(pixel(300, 350), (std::array<int, 3>{255, 0, 0})) << "row 0, red, inside";
  EXPECT_EQ(pixel(300, 250), (std::array<int, 3>{0, 0, 255})) << "row 1, blue, inside";
  EXPECT_EQ(pixel(300, 50), (std::array<int, 3>{0, 0, 0})) << "row 3 is cut off below the viewport";
  EXPECT_EQ(pixel(50, 350), (std::array<int, 3>{0, 0, 0}));
  // The surface is the caller's to release; a failed EXPECT above doesn't leave the test, so this
  // line is still reached.
  SDL_FreeSurface(shot);
}

TEST(ScrollView, DraggingOverAButtonScrollsInsteadOfClicking) {
  ScrollScene s;
  int clicks = 0;
  auto* button = s.rows[1]->AddComponent<Engine::Button>();
  button->onClick.AddListener([&] { ++clicks; });
  s.ui.pointer.Click({300, 250});
  EXPECT_EQ(clicks, 1);
  // Row 1 moves up with the pointer to 280..380, so the release at 330 is still over the button.
  // The click is withheld because the press became a drag, not because the pointer left.
  s.ui.pointer.Drag({300, 250}, {300, 330});
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(s.contentTop(), 480);
}

}  // namespace
