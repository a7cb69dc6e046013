/*
 * Checks where the layout groups, the grid and the content size fitter put their objects, by
 * building small trees in a headless app and comparing rectangles with hand-computed ones.
 * Rectangles are in canvas units with y growing upwards, so a list filled from the top gives later
 * items a smaller y. The first four tests never step the app and force a rebuild after their
 * changes; the others call Step and so check that a frame does the layout by itself.
 */
#include <gtest/gtest.h>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiFixture.h"

namespace {

using Engine::GameObject;
using Engine::LayoutElement;
using Engine::LayoutRebuilder;
using UiTest::Ui;

GameObject* Item(GameObject* parent, const std::string& name, float prefW, float prefH) {
  auto* o = parent->CreateChild(name);
  Engine::RectTransform::Of(*o);
  auto* e = o->AddComponent<LayoutElement>();
  e->SetPreferredWidth(prefW);
  e->SetPreferredHeight(prefH);
  return o;
}

Engine::Rect World(GameObject* o) { return Engine::RectTransform::Of(*o).worldRect(); }

void ExpectRect(GameObject* o, Engine::Rect want) {
  Engine::Rect r = World(o);
  EXPECT_NEAR(r.x, want.x, 0.01) << o->name();
  EXPECT_NEAR(r.y, want.y, 0.01) << o->name();
  EXPECT_NEAR(r.width, want.width, 0.01) << o->name();
  EXPECT_NEAR(r.height, want.height, 0.01) << o->name();
}

// The children need 50 + 5 + 80 = 135 of the 475 left inside the padding, and the alignment places
// the spare 340. UpperLeft starts at 500 - 20 = 480, so the first y is 480 - 50 = 430 and the
// second 430 - 5 - 80 = 345. MiddleRight lowers both by half the spare, 170, to 260 and 175, with
// x at 300 - 10 - 100 = 190.
TEST(Layout, VerticalGroupStacksByPreferredSizesWithPaddingSpacingAndAlignment) {
  struct Case {
    Engine::ChildAlignment alignment;
    Engine::Rect first, second;
  };
  // A 300 × 500 list; padding left 10, right 10, top 20, bottom 5; spacing 5; items 100 × 50
  // and 100 × 80.
  const Case cases[] = {
      {Engine::ChildAlignment::UpperLeft, {10, 430, 100, 50}, {10, 345, 100, 80}},
      {Engine::ChildAlignment::UpperCenter, {100, 430, 100, 50}, {100, 345, 100, 80}},
      {Engine::ChildAlignment::MiddleRight, {190, 260, 100, 50}, {190, 175, 100, 80}},
      {Engine::ChildAlignment::LowerLeft, {10, 90, 100, 50}, {10, 5, 100, 80}},
  };
  for (const auto& c : cases) {
    Ui ui;
    auto* list = ui.Rect("list", 0, 0, 300, 500, false);
    auto* group = list->AddComponent<Engine::VerticalLayoutGroup>();
    group->SetPadding({10, 10, 20, 5});
    group->SetSpacing(5);
    group->SetChildAlignment(c.alignment);
    auto* a = Item(list, "a", 100, 50);
    auto* b = Item(list, "b", 100, 80);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*list);
    ExpectRect(a, c.first);
    ExpectRect(b, c.second);
    EXPECT_FLOAT_EQ(group->preferredHeight(), 20 + 50 + 5 + 80 + 5);
    EXPECT_FLOAT_EQ(group->preferredWidth(), 120);
  }
}

TEST(Layout, HorizontalGroupSharesSpareRoomByFlexibleSizeAndSkipsWhatItShould) {
  Ui ui;
  auto* row = ui.Rect("row", 0, 0, 400, 60, false);
  auto* group = row->AddComponent<Engine::HorizontalLayoutGroup>();
  auto* a = Item(row, "a", 100, 60);
  auto* b = Item(row, "b", 100, 60);
  b->GetComponent<LayoutElement>()->SetFlexibleWidth(1);
  auto* hidden = Item(row, "hidden", 100, 60);
  hidden->SetActive(false);
  auto* loose = Item(row, "loose", 100, 60);
  loose->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
  auto* c = Item(row, "c", 100, 60);
  LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
  // The three children that count prefer 300 of the 400, and b, the one with a flexible width,
  // takes the spare 100. The inactive and the ignored item leave no gap, so c starts at 300.
  ExpectRect(a, {0, 0, 100, 60});
  ExpectRect(b, {100, 0, 200, 60});
  ExpectRect(c, {300, 0, 100, 60});

  // Too narrow: everyone shrinks from preferred towards minimum alike.
  for (auto* o : {a, b, c}) o->GetComponent<LayoutElement>()->SetMinWidth(50);
  // Preferred widths total 300 and minimums 150, so 225 lies halfway and each child gets 50 + 0.5
  // * 50 = 75. The flexible width of b plays no part, as there is no spare room.
  Engine::RectTransform::Of(*row).SetSizeDelta({225, 60});
  LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
  ExpectRect(a, {0, 0, 75, 60});
  ExpectRect(b, {75, 0, 75, 60});

  group->reverseArrangement = true;
  LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
  ExpectRect(c, {0, 0, 75, 60});
}

// Item a carries two LayoutElements. The stronger one says 50 wide and sets no height, so the
// width comes from it while the height of 60 still comes from the weaker one.
TEST(Layout, TheHighestPriorityElementDecides) {
  Ui ui;
  auto* row = ui.Rect("row", 0, 0, 1000, 60, false);
  row->AddComponent<Engine::HorizontalLayoutGroup>();
  auto* a = Item(row, "a", 200, 60);
  auto* strong = a->AddComponent<LayoutElement>();
  strong->SetLayoutPriority(2);
  strong->SetPreferredWidth(50);
  auto* b = Item(row, "b", 120, 60);
  LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
  ExpectRect(a, {0, 0, 50, 60});
  ExpectRect(b, {50, 0, 120, 60});
  // A disabled element no longer counts, so a falls back to 200 wide and b moves from 50 to 200.
  strong->SetEnabled(false);
  LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
  ExpectRect(b, {200, 0, 120, 60});
}

TEST(Layout, GridFillsRowsFromTheChosenCorner) {
  Ui ui;
  auto* grid = ui.Rect("grid", 0, 0, 500, 300, false);
  auto* g = grid->AddComponent<Engine::GridLayoutGroup>();
  g->cellSize = {100, 50};
  g->spacing = {10, 5};
  g->constraint = Engine::GridLayoutGroup::Constraint::FixedColumnCount;
  g->constraintCount = 3;
  std::vector<GameObject*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(Item(grid, "cell" + std::to_string(i), -1, -1));
  LayoutRebuilder::ForceRebuildLayoutImmediate(*grid);
  // Columns are 100 + 10 apart, so the third starts at 220. The first row's y is 300 - 50 = 250,
  // and cell 3 wraps to the next row at 250 - 5 - 50 = 195.
  ExpectRect(cells[0], {0, 250, 100, 50});
  ExpectRect(cells[2], {220, 250, 100, 50});
  ExpectRect(cells[3], {0, 195, 100, 50});
  EXPECT_FLOAT_EQ(g->preferredHeight(), 105);

  // Filling now runs from the right of the 320-wide block of columns, not of the 500-wide grid, so
  // cell 0 lands at 220 rather than 400.
  g->startCorner = Engine::GridLayoutGroup::Corner::UpperRight;
  LayoutRebuilder::ForceRebuildLayoutImmediate(*grid);
  ExpectRect(cells[0], {220, 250, 100, 50});
}

TEST(Layout, ContentSizeFitterGrowsAListAndTheFrameRebuildsAfterChanges) {
  Ui ui;
  auto* list = ui.Rect("list", 0, 0, 300, 10, false);
  auto& rt = Engine::RectTransform::Of(*list);
  rt.SetPivot({0, 1});  // grows downwards from its top
  rt.SetAnchoredPosition({0, 1000});
  auto* group = list->AddComponent<Engine::VerticalLayoutGroup>();
  group->SetSpacing(10);
  list->AddComponent<Engine::ContentSizeFitter>()->verticalFit = Engine::ContentSizeFitter::FitMode::PreferredSize;
  Item(list, "a", 300, 100);
  ui.app->Step(1.0 / 60);
  EXPECT_FLOAT_EQ(rt.rect().height, 100);

  // Added this frame: laid out before this frame is drawn.
  auto* b = Item(list, "b", 300, 40);
  ui.app->Step(1.0 / 60);
  // The height is 100 + 10 + 40 = 150. The top stays at 1000 because the pivot is there, so the y
  // of b is 1000 - 150 = 850.
  EXPECT_FLOAT_EQ(rt.rect().height, 150);
  ExpectRect(b, {0, 850, 300, 40});
}

// Layout is part of the frame, not of input: an app with no modules at all lays out.
TEST(Layout, AHeadlessAppWithoutInputLaysOutEveryFrame) {
  Testing::TestApp app;
  Engine::Scene& scene = app.LoadEmptyScene();
  auto* canvas = GameObject::CreateRoot(scene, "Canvas");
  Engine::RectTransform::Of(*canvas);
  canvas->AddComponent<Engine::Canvas>();
  auto* list = Ui::Rect(canvas, "list", 0, 0, 300, 10, false);
  list->AddComponent<Engine::VerticalLayoutGroup>();
  list->AddComponent<Engine::ContentSizeFitter>()->verticalFit = Engine::ContentSizeFitter::FitMode::PreferredSize;
  Item(list, "a", 300, 100);
  // Guards the premise: with an event system present the test would prove nothing. That is why the
  // canvas is built by hand instead of through Ui, which brings a PointerInput along.
  ASSERT_EQ(app->GetModule<Engine::EventSystem>(), nullptr);
  app->Step(1.0 / 60);
  EXPECT_FLOAT_EQ(Engine::RectTransform::Of(*list).rect().height, 100);
  Item(list, "b", 300, 40);
  app->Step(1.0 / 60);
  EXPECT_FLOAT_EQ(Engine::RectTransform::Of(*list).rect().height, 140);
}

}  // namespace

namespace {

// The group sizes line, while fitted hangs directly under the canvas and is sized by its own
// fitter. Rectangles are compared with what each Label reports, since fixed numbers would depend
// on the font.
TEST(Layout, LabelsOfferTheirTextSizeAndAFitterWrapsALabel) {
  UiTest::Ui ui;
  auto* list = ui.Rect("list", 0, 0, 600, 400, false);
  list->AddComponent<Engine::VerticalLayoutGroup>();
  auto* line = list->CreateChild("line");
  Engine::RectTransform::Of(*line);
  auto* label = line->AddComponent<Engine::Label>();
  label->SetFontSize(40);
  label->SetText("Speed");
  auto* fitted = ui.Rect("fitted", 700, 0, 10, 10, false);
  auto* caption = fitted->AddComponent<Engine::Label>();
  caption->SetFontSize(30);
  caption->SetHorizontalOverflow(Engine::HorizontalWrapMode::Overflow);
  caption->SetText("ノエラ");
  auto* fitter = fitted->AddComponent<Engine::ContentSizeFitter>();
  fitter->horizontalFit = fitter->verticalFit = Engine::ContentSizeFitter::FitMode::PreferredSize;
  ui.app->Step(1.0 / 60);

  auto r = Engine::RectTransform::Of(*line).rect();
  EXPECT_GT(label->preferredWidth(), 40);
  EXPECT_NEAR(r.width, label->preferredWidth(), 0.01);
  EXPECT_NEAR(r.height, label->preferredHeight(), 0.01);
  auto f = Engine::RectTransform::Of(*fitted).rect();
  EXPECT_NEAR(f.width, caption->preferredWidth(), 0.01);
  EXPECT_GT(f.width, 60) << "three wide characters at 30";
}

}  // namespace

namespace {

TEST(Layout, AFrameRelaysOnlyWhatChanged) {
  UiTest::Ui ui;
  auto* row = ui.Rect("row", 0, 0, 1500, 80, false);
  row->AddComponent<Engine::HorizontalLayoutGroup>()->SetSpacing(10);
  auto* first = row->CreateChild("first");
  Engine::RectTransform::Of(*first);
  auto* label = first->AddComponent<Engine::Label>();
  label->SetFontSize(40);
  label->SetHorizontalOverflow(Engine::HorizontalWrapMode::Overflow);
  label->SetText("A");
  auto* second = Item(row, "second", 100, 80);
  ui.app->Step(1.0 / 60);
  float x = World(second).x;

  // Nothing in the layout changed: something that moved a child (a tween) keeps its place.
  auto& rt = Engine::RectTransform::Of(*second);
  // Moving the transform directly makes y a marker: it stays 30 while the row is left alone and
  // returns to 0 once the row is laid out again.
  rt.transform().SetLocalPosition(rt.transform().localPosition() + Engine::Vector3{0, 30, 0});
  ui.app->RunFrames(2);
  EXPECT_FLOAT_EQ(World(second).y, 30);

  // New text is a change: the row is laid out again in that frame.
  label->SetText("A much longer caption");
  ui.app->Step(1.0 / 60);
  EXPECT_NEAR(World(second).x, label->preferredWidth() + 10, 0.01);
  EXPECT_GT(World(second).x, x + 100);
  EXPECT_FLOAT_EQ(World(second).y, 0);

  // And so is a request.
  rt.transform().SetLocalPosition(rt.transform().localPosition() + Engine::Vector3{0, 30, 0});
  // The move alone doesn't count as a change, as shown above, so without this request y would stay
  // at 30.
  LayoutRebuilder::MarkLayoutForRebuild(*row);
  ui.app->Step(1.0 / 60);
  EXPECT_FLOAT_EQ(World(second).y, 0);
}

}  // namespace
