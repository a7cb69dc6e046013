/*
 * Builds small canvases with the layout helpers and checks where nodes land, which pointers are
 * handed back and how a button reacts. Positions are compared in world units after one frame, with
 * the origin at the bottom left of a 1920 × 1080 canvas. Clicks use the same units, so points can
 * be worked out from the expected rectangles.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "orin/ui/Layout.h"
#include "orin/ui/Style.h"
#include "support/PointerInput.h"
#include "support/TestApp.h"

namespace {

namespace Ui = Orin::Ui;
namespace Style = Orin::Style;

// A missing object ends only this helper; the calling test continues with its next check. The
// small tolerance allows for float rounding.
void ExpectRect(Engine::GameObject* object, Engine::Rect expected) {
  ASSERT_NE(object, nullptr);
  Engine::Rect r = Engine::RectTransform::Of(*object).worldRect();
  EXPECT_NEAR(r.x, expected.x, 0.01f) << object->name();
  EXPECT_NEAR(r.y, expected.y, 0.01f) << object->name();
  EXPECT_NEAR(r.width, expected.width, 0.01f) << object->name();
  EXPECT_NEAR(r.height, expected.height, 0.01f) << object->name();
}

TEST(Layout, PlacesNodesInCanvasUnitsAndHandsBackWhatItBuilt) {
  Testing::TestApp app;
  Engine::Scene& scene = app.LoadEmptyScene();
  Engine::Label* caption = nullptr;
  Engine::Ref<Engine::Button> ok;
  int clicks = 0;

  Engine::GameObject* root = Ui::BuildRoot(scene, Ui::Canvas("Root").Children({
      Ui::Panel("Window").At(Ui::Anchor::Center).Size(1000, 500).Children({
          Ui::Text("Caption", "題", Style::Caption).At(Ui::Anchor::Top, {0, -40}).Size(900, 60).Bind(caption),
          Ui::Text("Message").Fill(48, 160, 48, 120),
          Ui::Button("Ok", "OK", [&clicks] { ++clicks; }).At(Ui::Anchor::Bottom, {0, 40}).Bind(ok),
          Ui::Group("Hidden").Active(false),
      }),
      Ui::Image("Dot").At({100, 200}).Size(10, 20),
  }));
  app->RunFrames(1);

  // Centred: (1920 - 1000) / 2 = 460 and (1080 - 500) / 2 = 290.
  ExpectRect(root->Find("Window"), {460, 290, 1000, 500});
  // The window's top is at 790; 40 down and 60 for its own height give 690.
  ExpectRect(root->Find("Window/Caption"), {510, 690, 900, 60});
  // Fill takes its margins as left, bottom, right, top: 460 + 48 = 508, 290 + 160 = 450, and 500 -
  // 160 - 120 = 220 for the height.
  ExpectRect(root->Find("Window/Message"), {508, 450, 904, 220});
  // No size was given, so 300 × 80 is the button's default.
  ExpectRect(root->Find("Window/Ok"), {810, 330, 300, 80});
  // At without an anchor places the centre: 100 - 5 = 95 and 200 - 10 = 190.
  ExpectRect(root->Find("Dot"), {95, 190, 10, 20});
  EXPECT_FALSE(root->Find("Window/Hidden")->activeSelf());

  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->text(), "題");
  EXPECT_EQ(caption->fontSize(), Style::Caption.size);
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->GetComponentInChildren<Engine::Label>()->text(), "OK");
  Testing::PointerInput pointer(*app);
  // The middle of the Ok button: 810 + 150 and 330 + 40.
  pointer.Click({960, 370});
  EXPECT_EQ(clicks, 1);
  pointer.Click({100, 200});  // a plain image lets the pointer through
  EXPECT_EQ(clicks, 1);
}

TEST(Layout, ButtonsShowHoverAndPress) {
  Testing::TestApp app;
  Engine::Scene& scene = app.LoadEmptyScene();
  Engine::Button* button = nullptr;
  Ui::BuildRoot(scene, Ui::Canvas("Root").Children({Ui::Button("B", "B").At({960, 540}).Bind(button)}));
  app->RunFrames(1);
  Engine::Graphic* face = button->targetGraphic();
  ASSERT_NE(face, nullptr);
  auto shown = [&] {
    // Each state change fades the colour, so reading it at once would give a mixture of the old
    // and new states.
    app->RunFor(0.2);  // past the state fade
    return face->drawColor();
  };
  Testing::PointerInput pointer(*app);
  // Compared as 8-bit channels, so tiny float differences left by the fade don't matter.
  EXPECT_EQ(Engine::Color32::From(shown()), Engine::Color32::From(Style::Ivory));
  pointer.Move({960, 540});
  EXPECT_EQ(Engine::Color32::From(shown()), Engine::Color32::From(Style::GoldLight));
  pointer.Down({960, 540});
  // The pointer is still over the button; the pressed colour wins over the hover colour.
  EXPECT_EQ(Engine::Color32::From(shown()), Engine::Color32::From(Style::GoldDeep));
}

}  // namespace
