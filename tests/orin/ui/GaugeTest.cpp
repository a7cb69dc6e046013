/*
 * Checks two text widgets that change over time: a gauge that runs from an old value to a new one,
 * and a message window that keeps a short log. Both are built by hand under a canvas, with their
 * label and image references set before the first frame. Their methods return tasks, so the tests
 * look at the state straight after a call and again once game time has passed.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "orin/ui/Gauge.h"
#include "orin/ui/MessageWindow.h"
#include "support/TestApp.h"

namespace {

using Orin::Gauge;
using Orin::MessageWindow;

// Used under two alias names, so that each widget's tests are reported as a group of their own.
struct WidgetScene : ::testing::Test {
  Testing::TestApp app;
  Engine::GameObject* root = nullptr;
  WidgetScene() {
    root = Engine::GameObject::CreateRoot(app.LoadEmptyScene(), "Canvas");
    root->AddComponent<Engine::Canvas>();
    Engine::RectTransform::Of(*root);
  }
  Engine::Label* AddLabel(Engine::GameObject& o) { return o.AddComponent<Engine::Label>(); }
};

using GaugeTest = WidgetScene;

TEST_F(GaugeTest, ShowsTheOldValueAtOnceAndRunsToTheNewOneIn200Milliseconds) {
  auto* object = root->CreateChild("Gauge");
  auto* gauge = object->AddComponent<Gauge>();
  auto* fill = object->CreateChild("Value")->AddComponent<Engine::Image>();
  fill->SetType(Engine::Image::Type::Filled);
  gauge->value = Engine::Ref<Engine::Image>(fill);
  gauge->label = Engine::Ref<Engine::Label>(AddLabel(*object->CreateChild("Label")));
  app->RunFrames(1);

  Engine::Task<> done = gauge->SetValue(0, 7, 10);
  // The stored value changes at once; only the label and the bar lag behind it.
  EXPECT_EQ(gauge->CurrentValue(), 7);
  EXPECT_EQ(gauge->label->text(), "Life 0/10");
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0);
  // Half of the 0.2 seconds: 0 + 7 × 0.5 = 3.5.
  app->RunFor(0.1, 0.02);
  EXPECT_EQ(gauge->label->text(), "Life 3/10");  // 3.5 shows its whole part
  EXPECT_FALSE(done.IsCompleted());
  // Brings the total to 0.22, a little past the end, so that rounding in the summed steps can't
  // leave the run unfinished.
  app->RunFor(0.12, 0.02);
  EXPECT_TRUE(done.IsCompleted());
  EXPECT_EQ(gauge->label->text(), "Life 7/10");
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.7f);

  // From the value last set, down; a template may name each value more than once.
  gauge->text = "{value} of {max} ({value})";
  // Without an old value the run starts from the 7 set before, so the label must still show 7
  // right after the call.
  done = gauge->SetValue(2, 10);
  EXPECT_EQ(gauge->CurrentValue(), 2);
  EXPECT_EQ(gauge->label->text(), "7 of 10 (7)");
  app->RunFor(0.22, 0.02);
  EXPECT_EQ(gauge->label->text(), "2 of 10 (2)");

  // No maximum: an empty bar, not a division by zero.
  done = gauge->SetValue(0, 3, 0);
  app->RunFor(0.22, 0.02);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0);
}

using MessageWindowTest = WidgetScene;

TEST_F(MessageWindowTest, KeepsTheLastLinesAndJoinsPartsWithTheSeparator) {
  auto* window = root->AddComponent<MessageWindow>();
  window->label = Engine::Ref<Engine::Label>(AddLabel(*root->CreateChild("Log")));
  app->RunFrames(1);

  // This task is kept and checked at the end, to show that later additions don't complete it
  // early.
  Engine::Task<> pause = window->Append("first");  // on an empty window: the first line
  ASSERT_EQ(window->lines().size(), 1u);
  window->Append("part", Engine::Color{1, 0, 0, 1}).Forget();
  // Both parts share one line, joined by the default separator, a space. Only the coloured part is
  // wrapped in a tag.
  EXPECT_EQ(window->label->text(), "first <color=#FF0000FF>part</color>");
  // With the first line this makes six, one more than the window keeps, so the oldest is dropped.
  for (int i = 2; i <= 6; ++i) window->AppendLine("line " + std::to_string(i)).Forget();
  EXPECT_EQ(window->lines().size(), 5u);
  EXPECT_EQ(window->label->text(), "line 2\nline 3\nline 4\nline 5\nline 6");

  window->separator = " / ";
  window->Append("more").Forget();
  // Append extends the last line and so pushes none out; AppendLine would have.
  EXPECT_EQ(window->label->text(), "line 2\nline 3\nline 4\nline 5\nline 6 / more");

  // Each addition gives the caller a tenth of a second of game time.
  app->RunFor(0.08, 0.02);
  EXPECT_FALSE(pause.IsCompleted());
  app->RunFor(0.04, 0.02);
  EXPECT_TRUE(pause.IsCompleted());
}

TEST(MessageWindowColor, WritesEachChannelAsTwoUpperCaseDigits) {
  struct Case {
    Engine::Color color;
    const char* code;
  } cases[] = {
      {{1, 0, 0, 1}, "FF0000FF"},
      {{0.5f, 0.25f, 1, 0}, "8040FF00"},
      {{0.001f, 0.999f, 2.0f, -1.0f}, "00FFFF00"},  // nearest, limited to 0..255
  };
  for (const Case& c : cases) EXPECT_EQ(MessageWindow::Message::ColorCode(c.color), c.code) << c.code;
  // A message without a colour keeps it absent instead of taking a default.
  EXPECT_FALSE(MessageWindow::Message(Orin::LocalizationKey::CreateRaw("x"), std::nullopt).color());
}

}  // namespace
