// The game from its start-up scene to the title, with the real catalogue: the first start
// with and without stored settings, the version, the chapter buttons, the heroine's pictures
// and the introduction.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Redraw.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "orin/GameResources.h"
#include "orin/battle/ChapterTask.h"
#include "orin/battle/SpeedBattleChapter.h"
#include "orin/battle/HowToPlay.h"
#include "orin/files/GameRecords.h"
#include "orin/files/Prefs.h"
#include "orin/files/SaveData.h"
#include "orin/config/Config.h"
#include "orin/input/FakeInput.h"
#include "orin/input/KeyNavigator.h"
#include "orin/input/KeyObserver.h"
#include "orin/localization/Localization.h"
#include "orin/novels/CharacterImage.h"
#include "orin/novels/Portrait.h"
#include "orin/sound/MixerManager.h"
#include "orin/sound/MusicManager.h"
#include "orin/ui/Fade.h"
#include "orin/screens/ConfigView.h"
#include "orin/screens/Description.h"
#include "orin/screens/Title.h"
#include "support/TestApp.h"

namespace Orin {
namespace {

constexpr double Frame = 1.0 / 60;

using Testing::FindInScenes;

class TitleTest : public ::testing::Test {
 protected:
  TitleTest() { Prepare(); }
  void Prepare() {
    Engine::RegisterImageLoaders(app->resources());  // her pictures are sprites; nothing is drawn
    Engine::AudioModule::Install(*app);
  }
  // The game started again on the same data folder.
  void Restart() {
    app.Restart();
    Prepare();
  }

  // From the start-up scene until the title has started.
  Title& Start() {
    // The wait uses EXPECT because ASSERT cannot be used in a function that returns a value. If no
    // title turns up, the exception below ends the test instead of returning a reference to
    // nothing.
    GameResources::Register(*app);
    app->Start(GameResources::FirstScene());
    EXPECT_TRUE(app->RunUntil([this] { return FindInScenes<Title>(*app) != nullptr; }, 300, Frame));
    app->RunFrames(2, Frame);
    // Looked up afresh after the extra frames, since the waiting condition keeps no pointer.
    Title* title = FindInScenes<Title>(*app);
    if (!title) throw std::runtime_error("no title");
    return *title;
  }

  Testing::TestApp app;
};

TEST_F(TitleTest, FirstStartFadesInPlaysTheMusicAndOpensTheSettings) {
  Title& title = Start();
  EXPECT_EQ(app->scenes().GetActiveScene()->name(), Title::SceneName);
  ASSERT_TRUE(Fade::Instance());
  // The fade must be caught under way: still running, yet already below full alpha. These checks
  // therefore come straight after Start, before more time is played.
  EXPECT_TRUE(Fade::Instance()->IsFading());
  EXPECT_LT(Fade::Instance()->Alpha(), 1.0f);
  ASSERT_TRUE(title.music);
  EXPECT_EQ(MusicManager::Instance()->CurrentMusic(), title.music);
  // Nothing was stored before this start, which is why the settings window is open over the title.
  EXPECT_TRUE(FindInScenes<ConfigView>(*app));

  // After 0.6 seconds more the fade has to be fully gone, not merely fainter.
  app->RunFor(0.6, Frame);
  EXPECT_EQ(Fade::Instance()->Alpha(), 0.0f);
}

TEST_F(TitleTest, StoredSettingsOpenNothingOverTheTitle) {
  Files::Config::Instance().Save();  // "config.json" as a closed settings window leaves it
  Restart();
  Start();
  EXPECT_FALSE(Files::Config::Instance().FileNotFound());
  EXPECT_FALSE(FindInScenes<ConfigView>(*app));
}

TEST_F(TitleTest, TheWaitingTitleAsksForNoFrameWhileItsMusicPlays) {
  Files::Config::Instance().Save();
  Restart();
  Start();
  app->RunFor(1, Frame);  // the fade-in
  ASSERT_TRUE(MusicManager::Instance()->CurrentMusic());
  Engine::Redraw::Take();  // no window here takes the requests
  app->RunFrames(3, Frame);
  EXPECT_FALSE(Engine::Redraw::Requested()) << "the title keeps changing the screen";
  // Nothing waits for a delay, a condition or the next frame: the loop may sleep until an
  // input comes (the music plays on from the device).
  EXPECT_EQ(app->IdleWaitSeconds(), app->longestIdleSeconds);
}

TEST_F(TitleTest, VersionLabelHasTheVersionThenTheBuild) {
  Title& title = Start();
  const std::string text = title.versionLabel->text();
  // The label must hold exactly one line feed: the version stands before it, the build after it,
  // and the last check finds no second one.
  const auto lineFeed = text.find('\n');
  ASSERT_NE(lineFeed, std::string::npos);
  EXPECT_EQ(text.substr(0, lineFeed), "Version " + Engine::Application::version());
  EXPECT_EQ(text.substr(lineFeed + 1), Engine::Application::buildGUID());
  EXPECT_FALSE(Engine::Application::buildGUID().empty());
  EXPECT_EQ(text.find('\n', lineFeed + 1), std::string::npos);
}

TEST_F(TitleTest, ChapterButtonsFollowTheProgress) {
  Title& title = Start();
  // The buttons are compared with the rules in SaveData rather than with fixed values, so the test
  // holds if the unlocking rules change.
  EXPECT_EQ(title.chapter1Button->interactable(), Files::SaveData::Chapter1Unlocked());
  EXPECT_EQ(title.chapter2Button->interactable(), Files::SaveData::Chapter2Unlocked());
  EXPECT_EQ(title.chapter3Button->interactable(), Files::SaveData::Chapter3Unlocked());
}

TEST_F(TitleTest, AChapterButtonPlaysItsChapter) {
  Title& title = Start();
  ASSERT_TRUE(title.chapter2);
  title.chapter2Button->Click();
  // The click sets the chapter at once, while its scene becomes active only some frames later,
  // hence the wait below.
  EXPECT_EQ(SpeedBattleChapters::SpeedBattleChapter::task, title.chapter2);
  EXPECT_TRUE(app->RunUntil(
      [this] { return app->scenes().GetActiveScene()->name() == SpeedBattleChapters::SpeedBattleChapter::SceneName; }, 120,
      Frame));
  // This static is not among those Reset clears, so the test empties it itself; otherwise the
  // chapter would stay set for later tests.
  SpeedBattleChapters::SpeedBattleChapter::task.reset();
}

TEST_F(TitleTest, TheArrowsWalkTheMenuAndSubmitPressesTheHighlightedButton) {
  Files::Config::Instance().Save();
  Restart();
  Start();
  auto keys = std::make_shared<Testing::FakeInput>();
  KeyObserver::Instance()->SetAppInput(keys);
  auto press = [&](Engine::KeyCode key) {
    keys->Press(key);
    app->Step(Frame);
    keys->NextFrame();
    keys->held.erase(key);
    keys->up.insert(key);
    app->Step(Frame);
    keys->NextFrame();
  };
  // From the first chapter along the row to the settings, the sixth button.
  for (int i = 0; i < 5; ++i) press(Engine::KeyCode::RightArrow);
  EXPECT_FALSE(FindInScenes<ConfigView>(*app));
  press(Engine::KeyCode::Return);
  EXPECT_TRUE(FindInScenes<ConfigView>(*app));
}

TEST_F(TitleTest, AfterAWinTheHighlightStartsOnTheNextChapter) {
  SpeedBattleChapters::SpeedBattleChapter::wonChapter = 1;  // as the chapter runner leaves it
  Title& title = Start();
  Engine::GameObject* canvas = app->scenes().GetActiveScene()->FindRoot("TitleCanvas");
  ASSERT_NE(canvas, nullptr);
  auto* navigator = canvas->GetComponentInChildren<KeyNavigator>(true);
  ASSERT_NE(navigator, nullptr);
  EXPECT_EQ(navigator->firstSelected.Get(), title.chapter2Button.Get());
  EXPECT_EQ(SpeedBattleChapters::SpeedBattleChapter::wonChapter, 0) << "read once";
  struct Case {
    int won;
    Engine::Button* highlighted;
  };
  for (Case c : {Case{0, title.chapter1Button.Get()}, Case{1, title.chapter2Button.Get()},
                 Case{2, title.chapter3Button.Get()}, Case{3, title.rememberButton.Get()}}) {
    EXPECT_EQ(title.FirstSelected(c.won), c.highlighted) << c.won;
  }
}

TEST_F(TitleTest, ClearedChaptersShowTheirMarkAndBestTime) {
  Files::SaveData::SetChapter2Cleared(true);
  Files::GameRecords::RecordWin(2, 83.6);
  Title& title = Start();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i + 1);
    Engine::Label* mark = title.chapterMarks[static_cast<std::size_t>(i)].Get();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->gameObject().activeInHierarchy(), i == 1);
  }
  const std::string text = title.chapterMarks[1]->text();
  EXPECT_NE(text.find("★"), std::string::npos) << text;
  EXPECT_NE(text.find("1:23"), std::string::npos) << text;
}

TEST_F(TitleTest, TheRulesCardOpensFromTheTitle) {
  Files::Config::Instance().Save();
  Restart();
  Start();
  Engine::GameObject* canvas = app->scenes().GetActiveScene()->FindRoot("TitleCanvas");
  auto* button = canvas->Find("Menu/HowToPlayButton")->GetComponent<Engine::Button>();
  ASSERT_NE(button, nullptr);
  button->Click();
  EXPECT_TRUE(app->RunUntil([this] { return FindInScenes<SpeedBattles::HowToPlay>(*app) != nullptr; }, 60, Frame));
}

// A page in a browser cannot end itself: a Quit there would leave a dead page.
TEST_F(TitleTest, QuitIsOfferedOnlyWhereTheProgramCanEnd) {
  Files::Config::Instance().Save();
  Restart();
  Start();
  Engine::GameObject* canvas = app->scenes().GetActiveScene()->FindRoot("TitleCanvas");
  EXPECT_EQ(canvas->Find("Menu/QuitButton") != nullptr, Engine::Application::CanQuit());
  // In its place, where there is none, the page fills the screen.
  EXPECT_EQ(canvas->Find("Menu/FullScreenButton") != nullptr, !Engine::Application::CanQuit());
  EXPECT_NE(canvas->Find("Menu/HowToPlayButton"), nullptr);
}

TEST_F(TitleTest, ClickingTheHeroineDrawsHerPicturesAtRandomRepeatsIncluded) {
  Title& title = Start();
  ASSERT_GE(title.characterImages.size(), 2u);
  std::set<const Engine::Sprite*> known, seen;
  for (const auto& image : title.characterImages) known.insert(image->Sprite().get());
  bool repeated = false;
  const Engine::Sprite* last = title.character->sprite().get();
  for (int i = 0; i < 200; ++i) {
    title.character->GetComponentInChildren<Engine::Button>()->Click();
    const Engine::Sprite* now = title.character->sprite().get();
    EXPECT_TRUE(known.count(now));
    repeated = repeated || now == last;
    seen.insert(now);
    last = now;
  }
  EXPECT_EQ(seen, known);
  EXPECT_TRUE(repeated);
}

// The introduction is Japanese in every language: each language lays it out again at its own
// size, by the Japanese rules, and every line the label shows fits the panel.
TEST_F(TitleTest, IntroductionFitsItsPanelInEveryLanguage) {
  Start();
  auto* description = FindInScenes<Titles::Description>(*app);
  ASSERT_TRUE(description);
  // Japanese stands at both ends, so the last round checks that the layout also comes back after
  // the other languages.
  const LanguageCode languages[] = {LanguageCode::Japanese, LanguageCode::English, LanguageCode::ChineseSimplified,
                                    LanguageCode::ChineseTraditional, LanguageCode::Japanese};
  for (LanguageCode language : languages) {
    SCOPED_TRACE(static_cast<int>(language));
    Localization::SetCurrentLanguage(language);
    app->RunFrames(2, Frame);
    Engine::Label& label = *description->text;
    // English alone has a font size of its own; the other languages share the default size.
    EXPECT_EQ(label.fontSize(), static_cast<float>(language == LanguageCode::English ? description->fontSizeInEnglish
                                                                                     : description->DefaultFontSize()));
    const std::string laidOut = label.text();
    EXPECT_EQ(laidOut.find('{'), std::string::npos);  // ruby markup became readings

    // Splits at each line feed and keeps empty lines, so "a\n\nb" gives three entries. The count
    // can then be compared with the label's own.
    std::vector<std::string> lines;
    for (std::size_t from = 0;;) {
      const std::size_t end = laidOut.find('\n', from);
      lines.push_back(laidOut.substr(from, end == std::string::npos ? std::string::npos : end - from));
      if (end == std::string::npos) break;
      from = end + 1;
    }
    // By the Japanese rules a closing mark may not begin a line. rfind with position 0 can match
    // only at the very start, so it returns 0 exactly when the line begins with that mark.
    for (const std::string& line : lines)
      for (const char* closing : {"\u3002", "\u3001", "\u300D", "\u300F", "\uFF09", "\uFF01", "\uFF1F"})
        EXPECT_NE(line.rfind(closing, 0), 0u) << "a line starts with " << closing << ": " << line;

    // The label neither breaks the lines again nor drops any at the bottom.
    const Engine::TextGenerator& shown = label.cachedTextGenerator();
    // An equal count means the label wrapped none of the prepared lines a second time.
    EXPECT_EQ(shown.lineCount(), static_cast<int>(lines.size()));
    EXPECT_LE(shown.contentHeight(), Engine::RectTransform::Of(label.gameObject()).rect().height);
  }
}

}  // namespace
}  // namespace Orin
