/*
 * Tests a handful of independent widgets, each on a canvas built by the fixture. They share
 * nothing but that canvas, the app and its clock. Several act only when a frame runs, so most
 * tests set the component up first, step the app and then look at the outcome.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "orin/ui/LayoutMaxSize.h"
#include "orin/ui/LogDeactivator.h"
#include "orin/ui/Modal.h"
#include "orin/ui/MultiFrameLabel.h"
#include "orin/ui/ObjectDisabler.h"
#include "orin/ui/SystemScene.h"
#include "orin/ui/WaitClick.h"
#include "support/PointerInput.h"
#include "support/TestApp.h"

namespace {

struct SmallWidgetsTest : ::testing::Test {
  Testing::TestApp app;
  Engine::GameObject* root = nullptr;
  SmallWidgetsTest() {
    root = Engine::GameObject::CreateRoot(app.LoadEmptyScene(), "Canvas");
    root->AddComponent<Engine::Canvas>();
    Engine::RectTransform::Of(*root);
  }
};

TEST_F(SmallWidgetsTest, WaitClickCompletesAtTheNextClickAnywhereAndHidesAgain) {
  Orin::SystemScene::Register(*app);
  // The app is already running with another scene, so registering alone is not enough; the
  // persistent scene has to be loaded here.
  Orin::SystemScene::EnsureLoaded();
  app->RunFrames(1);
  Orin::WaitClick* wait = Orin::WaitClick::Instance();
  ASSERT_NE(wait, nullptr);
  EXPECT_FALSE(wait->gameObject().activeSelf());  // nothing to wait for yet

  Testing::PointerInput pointer(*app);
  Engine::Task<> first = Orin::WaitClick::Wait();
  // A later wait takes over; the earlier one is left pending for good.
  Engine::Task<> second = Orin::WaitClick::Wait();
  app->RunFrames(1);
  EXPECT_TRUE(wait->gameObject().activeSelf());
  // A point with no widget of the test under it, because any place on the screen should count.
  pointer.Click({1700, 200});
  app->RunFrames(1);
  EXPECT_TRUE(second.IsCompleted());
  EXPECT_FALSE(first.IsCompleted());
  EXPECT_FALSE(wait->gameObject().activeSelf());
}

TEST_F(SmallWidgetsTest, LayoutMaxSizeCapsTheLabelsPreferredSize) {
  auto* object = root->CreateChild("Caption");
  auto* label = object->AddComponent<Engine::Label>();
  label->SetFontSize(40);
  label->SetText("とても長い見出しの文字列です");
  auto* cap = object->AddComponent<Orin::LayoutMaxSize>();
  const float own = label->preferredWidth();
  // Makes sure the label is wider than the cap; otherwise the later 200 would prove nothing.
  ASSERT_GT(own, 200);
  EXPECT_FLOAT_EQ(Engine::LayoutUtility::GetPreferredWidth(*object), own);  // no cap by default
  cap->SetPreferredWidth(200);
  EXPECT_FLOAT_EQ(Engine::LayoutUtility::GetPreferredWidth(*object), 200);
  // Zero is a real cap and shrinks the height to nothing; it does not mean "no limit".
  cap->SetPreferredHeight(0);
  EXPECT_FLOAT_EQ(Engine::LayoutUtility::GetPreferredHeight(*object), 0);
  // A negative value leaves the minimum to the other components.
  EXPECT_FLOAT_EQ(cap->minWidth(), -1);
}

TEST_F(SmallWidgetsTest, MultiFrameLabelStepsThroughItsTextsOnTheGameClock) {
  auto* object = root->CreateChild("Label");
  auto* label = object->AddComponent<Engine::Label>();
  auto* frames = object->AddComponent<Orin::MultiFrameLabel>();
  frames->defaultText = "待機";
  frames->duration = 0.25f;
  app->RunFrames(1);
  EXPECT_EQ(label->text(), "待機");
  frames->Set({"a", "b", "c"});
  // The text shown depends on the game time, not on when Set was called: time divided by duration,
  // modulo the number of texts. At 0.6 seconds, 0.6 / 0.25 gives 2 and so "c".
  const int start = static_cast<int>(Engine::Time::time() / 0.25);
  EXPECT_EQ(label->text(), std::string(1, static_cast<char>('a' + start % 3)));  // at once
  std::string seen;
  for (int i = 0; i < 8; ++i) {
    app->RunFor(0.25, 0.05);
    seen += label->text();
  }
  EXPECT_EQ(seen.size(), 8u);
  // Eight samples hold two full rounds wherever they begin. The latest case starts on b:
  // "bcabcabc" has "abcabc" from its third letter on.
  EXPECT_NE(seen.find("abcabc"), std::string::npos) << seen;
  // An empty list brings the default text back at once, without a frame.
  frames->Set({});
  EXPECT_EQ(label->text(), "待機");
}

TEST_F(SmallWidgetsTest, ModalCatchesThePointerButDrawsNothing) {
  auto* object = root->CreateChild("Modal");
  Engine::RectTransform::Of(*object).StretchToParent();
  auto* modal = object->AddComponent<Orin::Modal>();
  // No vertices, so nothing is drawn, while the raycast below still hits.
  EXPECT_EQ(modal->mesh().currentVertCount(), 0);
  EXPECT_TRUE(modal->raycastTarget);
  EXPECT_TRUE(modal->Raycast({960, 540}));
}

// Expects to run on something other than Android: the object with only the Android flag stays as
// it is, the other two act.
TEST_F(SmallWidgetsTest, PlatformSwitchesActOnlyWhereTheirFlagsSay) {
  auto* kept = root->CreateChild("Kept");
  kept->AddComponent<Orin::ObjectDisabler>()->executeWhenAndroid = true;
  auto* hidden = root->CreateChild("Hidden");
  hidden->AddComponent<Orin::ObjectDisabler>()->executeWhenNotAndroid = true;
  Engine::Ref<Engine::GameObject> gone(root->CreateChild("Gone"));
  auto* destroyer = gone->AddComponent<Orin::ObjectDisabler>();
  // With destroy set the object is removed instead of switched off, so it is watched through a
  // reference.
  destroyer->executeWhenNotAndroid = destroyer->destroy = true;
  app->RunFrames(2);
  EXPECT_TRUE(kept->activeSelf());
  EXPECT_FALSE(hidden->activeSelf());
  EXPECT_FALSE(gone);
}

TEST_F(SmallWidgetsTest, LogDeactivatorSilencesTheLogOnceItStarts) {
  Engine::LogCapture log;
  root->AddComponent<Orin::LogDeactivator>();
  Engine::Log::Info("before");
  app->RunFrames(1);
  Engine::Log::Info("after");
  // Saved before logging is switched on again, since the check comes after that and would
  // otherwise read the restored state.
  const bool silenced = !Engine::Log::Enabled();
  // The switch is global to the process, so it is restored before the checks report.
  Engine::Log::SetEnabled(true);  // the other tests of this program log
  EXPECT_TRUE(silenced);
  EXPECT_TRUE(log.Contains("before"));
  EXPECT_FALSE(log.Contains("after"));
}

}  // namespace
