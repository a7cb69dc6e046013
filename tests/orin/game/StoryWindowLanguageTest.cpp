// The story window's control row is written in the interface language, with the real table.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Label.h"
#include "orin/GameResources.h"
#include "orin/localization/Localization.h"
#include "orin/novels/Novel.h"
#include "support/TestApp.h"

namespace Orin {
namespace {

constexpr double Frame = 1.0 / 60;

// Finds the first label whose direct parent has the button's name. When there is none it returns a
// text such as "(no ConfigButton)", so the failed comparison names the missing button.
std::string Caption(Novel& novel, const std::string& button) {
  for (Engine::Label* label : novel.gameObject().GetComponentsInChildren<Engine::Label>(true))
    if (label->gameObject().parent() && label->gameObject().parent()->name() == button) return label->text();
  return "(no " + button + ")";
}

TEST(StoryWindowLanguage, TheControlRowFollowsTheInterfaceLanguage) {
  Testing::TestApp app;
  GameResources::Register(*app);
  app->scenes().Register("Blank", [](Engine::Scene&) {});
  app->Start("Blank");
  app->Step(Frame);

  struct Case { LanguageCode language; const char* hide; const char* settings; };
  for (const Case& c : {Case{LanguageCode::Japanese, "隠す", "設定"}, Case{LanguageCode::English, "Hide", "Settings"},
                        Case{LanguageCode::ChineseSimplified, "隐藏", "设置"}}) {
    // The language is set before the window is made, so each case checks a window built in that
    // language, not one switched while open.
    Localization::SetCurrentLanguage(c.language);
    Engine::Task<Engine::Ref<Novel>> opening = Novel::Instantiate();
    // The window opens as a task that needs frames to finish; Result is read only after it has
    // completed.
    ASSERT_TRUE(app->RunUntil([&] { return opening.IsCompleted(); }, 30, Frame));
    Engine::Ref<Novel> novel = opening.Result();
    ASSERT_TRUE(novel);
    app->RunFrames(2, Frame);
    EXPECT_EQ(Caption(*novel, "HideUIButton"), c.hide);
    EXPECT_EQ(Caption(*novel, "ConfigButton"), c.settings);
    // The window is destroyed and two frames run, so the next case starts without it.
    Engine::Object::Destroy(&novel->gameObject());
    app->RunFrames(2, Frame);
  }
  // The language outlives this app, so it is put back for later tests.
  Localization::SetCurrentLanguage(LanguageCode::Japanese);
}

}  // namespace
}  // namespace Orin
