// The story window's control row is written in the interface language, with the real table;
// its history shows a game script's lines in the story text language of each opening.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Label.h"
#include "orin/GameResources.h"
#include "orin/localization/Localization.h"
#include "engine/assets/Resources.h"
#include "orin/novels/BeforeA.h"
#include "orin/novels/Novel.h"
#include "orin/novels/NovelHistory.h"
#include "orin/novels/Setting.h"
#include "support/TestApp.h"

namespace Orin {
namespace {

// Opens the real story window on an otherwise blank scene and reads the texts its labels hold.
// Both tests register the game's resources, start the scene, and step the app by hand, because the
// window opens through a task that completes only while frames run. The interface language and the
// story text switch are static state that outlives a test's app, so each test puts back what it
// changed.
constexpr double Frame = 1.0 / 60;

// Finds the label by its direct parent's name, so a label nested deeper in the button is not
// matched. A missing button gives a text naming it, which then shows up in the failed comparison.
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
    // Set before the window is instantiated, so each language is checked on a window opened in it.
    Localization::SetCurrentLanguage(c.language);
    Engine::Task<Engine::Ref<Novel>> opening = Novel::Instantiate();
    ASSERT_TRUE(app->RunUntil([&] { return opening.IsCompleted(); }, 30, Frame));
    Engine::Ref<Novel> novel = opening.Result();
    ASSERT_TRUE(novel);
    app->RunFrames(2, Frame);
    EXPECT_EQ(Caption(*novel, "HideUIButton"), c.hide);
    EXPECT_EQ(Caption(*novel, "ConfigButton"), c.settings);
    // The two frames after this let the old window go before the next language opens its own.
    Engine::Object::Destroy(&novel->gameObject());
    app->RunFrames(2, Frame);
  }
  Localization::SetCurrentLanguage(LanguageCode::Japanese);
}

TEST(StoryWindowLanguage, TheHistoryShowsAGameScriptInTheStoryTextLanguageOfEachOpening) {
  Testing::TestApp app;
  GameResources::Register(*app);
  app->scenes().Register("Blank", [](Engine::Scene&) {});
  app->Start("Blank");
  app->Step(Frame);
  Localization::SetCurrentLanguage(LanguageCode::Japanese);
  auto script = Engine::Resources::Load<Novels::BeforeA>(Novels::BeforeA::AssetName);
  ASSERT_TRUE(script);
  Engine::Task<Engine::Ref<Novel>> opening = Novel::Instantiate();
  ASSERT_TRUE(app->RunUntil([&] { return opening.IsCompleted(); }, 30, Frame));
  Engine::Ref<Novel> novel = opening.Result();
  // The task is held, not waited for: the script stays on show while the test works the window,
  // until the quit button below.
  Engine::Task<> shown = novel->Show(*script, false);
  // The first lines, shown as by the seek bar.
  for (int r = 0; r < 3; ++r) novel->OnSliderValueChanged(static_cast<float>(r));
  app->RunFrames(2, Frame);

  // Closes the history again after reading, so that each call is a new opening. Taking the first
  // entry needs at least one line already shown.
  auto open = [&] {
    novel->OnClickedHistoryButton();
    app->RunFor(0.3, Frame);
    NovelHistory& history = *novel->history;
    std::string caption = history.window->Find("Caption")->GetComponent<Engine::Label>()->text();
    std::string first = history.entries().front().message->text();
    history.Close();
    app->RunFor(0.3, Frame);
    return std::make_pair(caption, first);
  };
  const auto japanese = open();
  EXPECT_EQ(japanese.first, "履歴");
  // One entry for each slider position set above: 0, 1 and 2.
  ASSERT_EQ(novel->history->entries().size(), 3u);

  Localization::SetCurrentLanguage(LanguageCode::English);
  // The language alone changes the caption; this switch makes the story lines follow it too.
  Novels::Setting::storyTextInInterfaceLanguage = true;
  const auto english = open();
  EXPECT_EQ(english.first, "Log");
  EXPECT_NE(english.second, japanese.second);
  // In UTF-8 every kana starts with the byte E3, as あ is E3 81 82. Most kanji start with E4 to E9
  // and would not be found here.
  EXPECT_EQ(english.second.find("\xE3"), std::string::npos) << english.second;  // no kana left
  Novels::Setting::storyTextInInterfaceLanguage = false;
  Localization::SetCurrentLanguage(LanguageCode::Japanese);
  novel->OnClickedQuitButton();
  app->RunFrames(2, Frame);
}

}  // namespace
}  // namespace Orin
