// The story window playing small scripts on the manual clock: clicks, automatic mode, revert,
// seeking, quitting, the one-loop rule, and the reader's keys, wheel and skip.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/base/Log.h"
#include "orin/localization/Localization.h"
#include "orin/localization/Sheet.h"
#include "orin/novels/StoryText.h"
#include "engine/render/Display.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "orin/files/Prefs.h"
#include "orin/novels/ReadLines.h"
#include "orin/input/SelectionHighlight.h"
#include "orin/novels/NovelInput.h"
#include "orin/sound/SoundObject.h"
#include "orin/sound/SoundPlayer.h"
#include "orin/ui/PopUp.h"
#include "orin/ui/SystemScene.h"
#include "NovelFixture.h"

namespace {

using Engine::KeyCode;
using StoryTesting::FixtureScript;
using StoryTesting::Frame;
using StoryTesting::LinesScript;
using StoryTesting::NovelTest;
using StoryTesting::Raw;

// Forty characters, no voice: 0.02 s each in automatic mode's count.
const std::string Forty = "今日は朝からずっと雨が降っていて、窓の外は灰色だった。傘を持って出かけようかな。";

class ShortFade : public Orin::Novels::Script {
 protected:
  Orin::Generator<Orin::Novels::CommandPtr> Execute() const override {
    const Engine::Color white(1, 1, 1);
    co_yield Talk(Raw(""), Raw("一。"), white, nullptr, nullptr, false);
    co_yield FadeOut();
    co_yield Talk(Raw(""), Raw("二。"), white, nullptr, nullptr, false);
  }
};

// A command that fails as it starts.
class Broken : public Orin::Novels::ICommand {
 public:
  Engine::Task<> Execute(Orin::Novels::Context) override { throw std::runtime_error("broken command"); }
};

class WithABrokenCommand : public Orin::Novels::Script {
 protected:
  Orin::Generator<Orin::Novels::CommandPtr> Execute() const override {
    const Engine::Color white(1, 1, 1);
    co_yield Talk(Raw(""), Raw("一。"), white, nullptr, nullptr, false);
    co_yield Orin::Novels::CommandPtr(std::make_shared<Broken>());
    co_yield Talk(Raw(""), Raw("二。"), white, nullptr, nullptr, false);
  }
};

Engine::Vector2 CentreOf(Engine::GameObject& object) { return Engine::RectTransform::Of(object).worldRect().center(); }

TEST_F(NovelTest, AScriptEndingInALineClosesOnTheClickAfterIt) {
  LinesScript script({"こんにちは。", "またね。"});
  Play(script);
  Typed();
  EXPECT_EQ(Text(), "こんにちは。");
  EXPECT_EQ(Window().characterNameLabel->text(), "ノエラ");
  ClickScreen();
  Typed();
  EXPECT_EQ(Text(), "またね。");
  Run(1);
  EXPECT_FALSE(Closed());  // manual: the story waits for the reader

  ClickScreen();
  EXPECT_TRUE(Closed());
  Run(Frame);
  EXPECT_FALSE(novel);
}

TEST_F(NovelTest, InAutomaticModeTheLastLineClosesTheWindowAfterItsWait) {
  Orin::Novels::Setting::normalizedAutoPlaySpeed = 1;  // 0.5 s after the line's own 0.04 s
  LinesScript script({"ねえ"});
  Open();
  novel->OnClickedAutoButton();
  shown.emplace(novel->Show(script, false));
  Run(0.5);
  EXPECT_FALSE(Closed());
  Run(0.1);
  EXPECT_TRUE(Closed());
}

TEST_F(NovelTest, AutomaticModeLingersOnALineForItsLengthAndTheSpeedsWait) {
  ASSERT_EQ(Orin::ToUtf16(Forty).size(), 40u);
  LinesScript script({Forty, "次。"});
  Open();
  novel->OnClickedAutoButton();
  EXPECT_TRUE(novel->suspendAutoButton->gameObject().activeSelf());
  shown.emplace(novel->Show(script, false));

  // 0.8 s for forty characters plus Lerp(6, 0.5, 0.5) = 3.25 s; the gauge runs down meanwhile.
  Run(2.025);
  Engine::Image* gauge = novel->autoPlayGauge.Get();
  ASSERT_TRUE(gauge->gameObject().activeInHierarchy());
  EXPECT_NEAR(gauge->fillAmount(), 0.5f, 0.01f);
  Run(2.0);
  EXPECT_EQ(Line(), 1);
  Run(0.05);
  EXPECT_EQ(Line(), 2);
  EXPECT_GT(novel->autoPlayGauge->fillAmount(), 0.95f);  // the next line's wait has begun

  // Turning the mode off ends the wait at once and the story stops after the line.
  novel->suspendAutoButton->Click();
  EXPECT_FALSE(novel->autoMode);
  Run(Frame);
  EXPECT_FALSE(novel->autoPlayGauge->gameObject().activeSelf());
  Run(8);
  EXPECT_FALSE(Closed());
}

TEST_F(NovelTest, QuittingDuringAutomaticModeEndsTheCallersTaskAtOnce) {
  LinesScript script({Forty, "次。"});
  Play(script, true);
  Engine::GameObject& quit = novel->quitButton->gameObject();
  ASSERT_TRUE(quit.activeInHierarchy());
  novel->OnClickedAutoButton();
  Run(1);

  pointer->Click(CentreOf(quit));
  EXPECT_TRUE(Closed());
  Run(10);
  EXPECT_FALSE(novel);
}

TEST_F(NovelTest, AFailingCommandEndsTheLoopAndTheNextClickGoesOnAfterIt) {
  WithABrokenCommand script;
  Play(script);
  Typed();
  Engine::LogCapture log;
  ClickScreen();
  Run(Frame);
  bool logged = false;
  for (const std::string& line : log.Texts()) logged |= line.find("broken command") != std::string::npos;
  EXPECT_TRUE(logged);
  EXPECT_FALSE(novel->Consuming());
  EXPECT_EQ(Text(), "一。");
  ClickScreen();
  Typed();
  EXPECT_EQ(Text(), "二。");
}

TEST_F(NovelTest, AWindowDestroyedFromOutsideStillEndsTheCallersTask) {
  LinesScript script({"一。"});
  Play(script);
  Engine::Object::Destroy(&novel->gameObject());
  Run(Frame);
  EXPECT_TRUE(Closed());
}

TEST_F(NovelTest, TheQuitButtonShowsOnlyWhenTheCallerAsksAndCancelPressesIt) {
  LinesScript script({"一。", "二。"});
  Play(script, false);
  EXPECT_FALSE(novel->quitButton->gameObject().activeSelf());
  Typed();
  Press(KeyCode::Escape);
  EXPECT_FALSE(Closed());

  Open();
  shown.emplace(novel->Show(script, true));
  Typed();
  Press(KeyCode::Escape);
  EXPECT_TRUE(Closed());
}

TEST_F(NovelTest, RevertGoesBackOneLineAndStaysAtTheFirst) {
  LinesScript script({"一。", "二。", "三。"});
  Play(script);
  Typed();
  novel->OnClickedRevertButton();
  EXPECT_EQ(SliderValue(), 0);
  EXPECT_EQ(Line(), 1);  // nothing was shown again

  ClickScreen();
  Typed();
  ClickScreen();
  Typed();
  EXPECT_EQ(Text(), "三。");
  EXPECT_EQ(SliderValue(), 2);
  novel->OnClickedRevertButton();
  EXPECT_EQ(SliderValue(), 1);
  EXPECT_EQ(Text(), "二。");  // whole at once
  Run(Frame);
  // The next click goes on after the line sought to.
  ClickScreen();
  Typed();
  EXPECT_EQ(Text(), "三。");
}

TEST_F(NovelTest, SeekingRestoresTheStillAndKeepsTheSameLoopingSoundPlaying) {
  FixtureScript script;
  Play(script);
  Typed();
  Run(0.5);  // the screen fade-in keeps clicks away meanwhile
  Orin::SoundPlayer& sounds = *novel->soundManager;
  ASSERT_TRUE(sounds.IsPlaying(script.rain));
  Orin::SoundObject* rain = nullptr;
  for (Orin::SoundObject* o : sounds.soundObjects())
    if (o->IsPlaying() && o->Clip() == script.rain) rain = o;
  ASSERT_NE(rain, nullptr);

  ClickScreen();  // the still goes; the rain goes on
  Typed();
  EXPECT_EQ(Text(), "暗くなった。");
  EXPECT_FALSE(novel->still->gameObject().activeSelf());
  const float playedFor = rain->ElapsedTime();

  novel->slider->SetValue(0);
  EXPECT_EQ(Text(), "雨だね。");
  EXPECT_TRUE(novel->still->gameObject().activeSelf());
  EXPECT_TRUE(novel->background->gameObject().activeSelf());
  EXPECT_EQ(novel->still->sprite(), script.room->Sprite());
  EXPECT_TRUE(rain->IsPlaying());
  EXPECT_GE(rain->ElapsedTime(), playedFor);  // not started again

  novel->slider->SetValue(1);
  EXPECT_FALSE(novel->still->gameObject().activeSelf());
  EXPECT_FALSE(novel->background->gameObject().activeSelf());

  // The thunderclap played over the rain; once the sounds are stopped, seeking there stops it.
  novel->slider->SetValue(2);
  EXPECT_EQ(Text(), "雷が鳴った。");
  EXPECT_TRUE(rain->IsPlaying());
  EXPECT_GE(rain->ElapsedTime(), playedFor);
  novel->slider->SetValue(3);
  EXPECT_EQ(Text(), "晴れた!");
  EXPECT_FALSE(sounds.IsPlaying());
  // And the slider's value picks the nearest line, halves to the even one.
  novel->slider->SetWholeNumbers(false);
  novel->OnSliderValueChanged(0.5f);
  EXPECT_EQ(Text(), "雨だね。");
  EXPECT_TRUE(sounds.IsPlaying(script.rain));
}

TEST_F(NovelTest, AClickWhileTypingFinishesTheLineAndTheNextGoesOn) {
  LinesScript script({"ゆっくり話すからね、よく聞いて。", "次。"});
  Play(script);
  Run(3 * Frame);
  const std::string partial = Text();
  EXPECT_LT(partial.size(), std::string("ゆっくり話すからね、よく聞いて。").size());
  ASSERT_TRUE(novel->talkSystem->button->activeSelf());

  ClickScreen();  // on the typing button
  EXPECT_EQ(Text(), "ゆっくり話すからね、よく聞いて。");
  EXPECT_EQ(Line(), 1);
  Run(Frame);
  EXPECT_FALSE(novel->talkSystem->button->activeSelf());
  ClickScreen();
  EXPECT_EQ(Line(), 2);
}

TEST_F(NovelTest, OnlyOneConsumingLoopRunsAtATime) {
  ShortFade script;
  Play(script);
  Typed();
  ClickScreen();  // the fade-out takes a second and does not block clicks
  Run(0.3);
  ASSERT_TRUE(novel->Consuming());
  ClickScreen();
  novel->OnClickedAutoButton();
  Run(0.3);
  EXPECT_EQ(Line(), 1);  // a second loop would have shown the next line already
  Run(0.5);
  EXPECT_EQ(Line(), 2);
}

TEST_F(NovelTest, TheRunningLoopPicksUpAutomaticModeTurnedOnWhileALineTypes) {
  Orin::Novels::Setting::normalizedAutoPlaySpeed = 1;
  LinesScript script({"ゆっくり話すからね、よく聞いて。", "次。", "最後。"});
  Play(script);
  Run(2 * Frame);
  pointer->Click(CentreOf(*novel->gameObject().Find("UI/Controls/AutoButton")));
  EXPECT_TRUE(novel->autoMode);
  EXPECT_TRUE(novel->talkSystem->Typing());  // the click went to the button, not the line
  Run(1.0);
  EXPECT_EQ(Line(), 2);
  Run(0.8);
  EXPECT_EQ(Line(), 3);
}

TEST_F(NovelTest, TheReadersKeysAndWheel) {
  LinesScript script({"一。", "二。", "三。", "四。"});
  Play(script);
  Typed();

  Press(KeyCode::Return);
  Typed();
  EXPECT_EQ(Text(), "二。");
  pointer->Scroll({960, 700}, -1);  // the wheel turned down goes on
  Typed();
  EXPECT_EQ(Text(), "三。");
  Press(KeyCode::PageUp);
  EXPECT_EQ(Text(), "二。");
  pointer->Scroll({960, 700}, 0.5f);
  EXPECT_EQ(Text(), "二。");  // half a notch is not a step yet
  pointer->Scroll({960, 700}, 0.5f);
  EXPECT_EQ(Text(), "一。");
  Run(Frame);

  // Hiding: H, the right button; any advance, or Cancel, brings the interface back first.
  Press(KeyCode::H);
  EXPECT_TRUE(novel->UIHidden());
  EXPECT_EQ(novel->ui->alpha(), 0);
  Press(KeyCode::H);
  EXPECT_FALSE(novel->UIHidden());
  pointer->Click({960, 700}, Engine::PointerButton::Right);
  EXPECT_TRUE(novel->UIHidden());
  Press(KeyCode::Space);
  EXPECT_FALSE(novel->UIHidden());
  EXPECT_EQ(Text(), "一。");
  pointer->Click({960, 700}, Engine::PointerButton::Right);
  pointer->Click({960, 700});
  EXPECT_FALSE(novel->UIHidden());
  EXPECT_EQ(Text(), "一。");
  pointer->Click({960, 700}, Engine::PointerButton::Right);
  pointer->Click({960, 700}, Engine::PointerButton::Right);
  EXPECT_FALSE(novel->UIHidden());
  Press(KeyCode::H);  // Cancel brings it back as well, and reads nothing on
  Press(KeyCode::Escape);
  EXPECT_FALSE(novel->UIHidden());
  EXPECT_EQ(Text(), "一。");

  Press(KeyCode::A);  // on, and the story goes on by itself
  EXPECT_TRUE(novel->autoMode);
  Typed();
  EXPECT_EQ(Text(), "二。");
  Press(KeyCode::A);
  EXPECT_FALSE(novel->autoMode);
  Run(8);
  EXPECT_EQ(Text(), "二。");
  Press(Engine::GamepadButton::South);
  Typed();
  EXPECT_EQ(Text(), "三。");
}

TEST_F(NovelTest, TheControlRowFromTheKeysLeavesEnterToReadingOutsideIt) {
  auto opened = std::make_shared<int>(0);
  auto previous = Orin::Novels::Setting::configViewFactory;
  Orin::Novels::Setting::configViewFactory = [opened]() -> Engine::Task<std::shared_ptr<Engine::Template>> {
    co_return std::make_shared<Engine::Template>("ConfigView", [opened](Engine::GameObject&) { ++*opened; });
  };
  LinesScript script({"一。", "二。", "三。", "四。", "五。", "六。"});
  Play(script);
  Typed();
  auto& row = *novel->gameObject().Find("RowKeys")->GetComponent<Orin::NovelRowNavigator>();
  auto selected = [&]() -> std::string { return row.selected() ? row.selected()->gameObject().name() : ""; };
  auto* frame = row.highlight.Get();
  Press(KeyCode::Return);
  Typed();
  Press(KeyCode::Return);
  Typed();
  EXPECT_EQ(Text(), "三。");
  EXPECT_EQ(selected(), "");

  // Down goes into the row at its first control; Enter presses it and does not also read on.
  Press(KeyCode::DownArrow);
  EXPECT_EQ(selected(), "AutoButton");
  EXPECT_EQ(frame->following(), &Engine::RectTransform::Of(*novel->gameObject().Find("UI/Controls/AutoButton")));
  Press(KeyCode::Return);
  EXPECT_TRUE(novel->autoMode);
  Run(Frame);
  EXPECT_EQ(selected(), "SuspendAutoButton") << "the stop button drawn over it is what a click would press";
  Press(Engine::GamepadButton::South);
  EXPECT_FALSE(novel->autoMode);
  Run(Frame);
  EXPECT_EQ(selected(), "AutoButton");
  EXPECT_EQ(Text(), "四。");  // the mode, while on, went on from the line read

  // Along the row; on the seek bar left and right step it a line at a time.
  Press(KeyCode::RightArrow);
  EXPECT_EQ(selected(), "RevertButton");
  Press(KeyCode::RightArrow);
  EXPECT_EQ(selected(), "HistoryButton");
  Press(KeyCode::RightArrow);
  EXPECT_EQ(selected(), "Slider");
  Press(KeyCode::LeftArrow);
  EXPECT_EQ(SliderValue(), 2);
  EXPECT_EQ(Text(), "三。");
  Press(KeyCode::RightArrow);
  EXPECT_EQ(SliderValue(), 3);
  EXPECT_EQ(Text(), "四。");
  EXPECT_EQ(selected(), "Slider");

  // Up leaves; Down comes back at the first control, and the rest lie round its left end
  // (the quit button is not shown here).
  Press(KeyCode::UpArrow);
  EXPECT_EQ(selected(), "");
  EXPECT_EQ(frame->following(), nullptr);
  for (Engine::Selectable* control : novel->gameObject().Find("UI/Controls")->GetComponentsInChildren<Engine::Selectable>())
    EXPECT_NE(control->currentSelectionState(), Engine::SelectionState::Selected)
        << control->gameObject().name() << " keeps the selected look after the row was left";
  Press(Engine::GamepadButton::DPadDown);
  EXPECT_EQ(selected(), "AutoButton");
  for (const char* next : {"ConfigButton", "CopyButton", "HideUIButton", "Slider"}) {
    Press(Engine::GamepadButton::DPadLeft);
    EXPECT_EQ(selected(), next);
  }
  Press(KeyCode::DownArrow);  // no further down
  EXPECT_EQ(selected(), "Slider");
  EXPECT_EQ(Text(), "四。");
  Press(KeyCode::UpArrow);
  Press(KeyCode::DownArrow);
  Press(KeyCode::LeftArrow);
  EXPECT_EQ(selected(), "ConfigButton");
  Press(KeyCode::Space);
  Run(Frame);
  EXPECT_EQ(*opened, 1);
  EXPECT_EQ(Text(), "四。") << "the press opened the settings and read no further";
  Orin::Novels::Setting::configViewFactory = previous;

  // Cancel leaves the row, and Enter reads on again.
  Press(KeyCode::Escape);
  EXPECT_EQ(selected(), "");
  EXPECT_FALSE(Closed());
  Press(KeyCode::Return);
  Typed();
  EXPECT_EQ(Text(), "五。");
  // A click on the screen reads on and leaves the row as well.
  Press(KeyCode::DownArrow);
  ClickScreen();
  EXPECT_EQ(selected(), "");
  Typed();
  EXPECT_EQ(Text(), "六。");

  // Hiding the interface takes the highlight with it; hidden, Down does not come back.
  Press(KeyCode::DownArrow);
  Press(KeyCode::H);
  Run(Frame);
  EXPECT_TRUE(novel->UIHidden());
  EXPECT_EQ(selected(), "");
  Press(KeyCode::DownArrow);
  EXPECT_EQ(selected(), "");
  Press(KeyCode::Return);
  EXPECT_FALSE(novel->UIHidden());
  EXPECT_EQ(Text(), "六。");
}

TEST_F(NovelTest, HoldingCtrlSkipsLinesEvery50msAndReleasingStopsAtTheLine) {
  LinesScript script({"一番目の長い台詞を最後まで読む。", "二番目の長い台詞を最後まで読む。", "三番目の長い台詞を最後まで読む。",
                      "四番目の長い台詞を最後まで読む。", "五番目の長い台詞を最後まで読む。", "六番目の長い台詞を最後まで読む。",
                      "七番目。", "八番目。", "九番目。", "十番目。"});
  Play(script);
  Typed();
  Hold(KeyCode::LeftControl);
  // Each line shows whole at once, and the story goes on a line every 50 ms, not every frame.
  const int first = Line();
  for (int frame = 0; frame < 15; ++frame) {
    EXPECT_NE(std::find(script.lines.begin(), script.lines.end(), Text()), script.lines.end()) << Text();
    app->Step(Frame);
  }
  EXPECT_GE(Line() - first, 3);
  EXPECT_LE(Line() - first, 5);
  Release(KeyCode::LeftControl);
  const int stopped = Line();
  Run(1);
  EXPECT_EQ(Line(), stopped);
  EXPECT_FALSE(Closed());
}

TEST_F(NovelTest, SkippingGoesOverReadLinesOnlyAndAlwaysStopsAtTheScenesLastLine) {
  LinesScript script({"一。", "二。", "三。", "四。", "五。", "六。"});
  script.name = "Lines";
  for (int line : {0, 1, 2}) Orin::Novels::ReadLines::Mark("Lines", line);
  struct Case {
    bool skipUnread;
    const char* stopsAt;
  };
  // Without the setting at the first line never read; with it at the scene's last line, which
  // waits for the reader instead of closing the window.
  for (const Case c : {Case{false, "四。"}, Case{true, "六。"}}) {
    SCOPED_TRACE(c.skipUnread);
    Orin::Novels::Setting::skipUnread = c.skipUnread;
    Play(script);
    Typed();
    Hold(KeyCode::LeftControl);
    Run(2);
    EXPECT_EQ(Text(), c.stopsAt);
    EXPECT_FALSE(Closed());
    Release(KeyCode::LeftControl);
    Orin::Novels::Setting::skipUnread = false;
    novel->OnClickedQuitButton();
    Run(Frame);
  }
  // What was shown is read now, also after a restart: the marks are in the progress store.
  Orin::Files::Prefs::Unload();
  for (int line = 0; line < 6; ++line) EXPECT_TRUE(Orin::Novels::ReadLines::IsRead("Lines", line)) << line;
  EXPECT_FALSE(Orin::Novels::ReadLines::IsRead("Other", 0));
}

TEST(ReadLines, OldAndBrokenProgressLoadAsNothingReadAndAreWrittenOverOnTheNextMark) {
  Testing::TestApp app;
  Orin::Files::Prefs::Unload();
  Orin::Files::Prefs::SetBool("Chapter1Cleared", true);  // progress from before read marks
  EXPECT_FALSE(Orin::Novels::ReadLines::IsRead("BeforeA", 0));
  Orin::Files::Prefs::SetString(Orin::Novels::ReadLines::Key, "{\"BeforeA\": \"3-x\"}");
  Engine::LogCapture log;
  EXPECT_FALSE(Orin::Novels::ReadLines::IsRead("BeforeA", 3));
  EXPECT_FALSE(Orin::Novels::ReadLines::IsRead("BeforeA", 4));
  EXPECT_EQ(log.Lines().size(), 1u) << "said once";
  Orin::Novels::ReadLines::Mark("BeforeA", 5);
  Orin::Novels::ReadLines::Mark("BeforeA", 6);
  Orin::Novels::ReadLines::Mark("BeforeA", 8);
  EXPECT_EQ(Orin::Files::Prefs::GetString(Orin::Novels::ReadLines::Key), "{\"BeforeA\":\"5-6,8\"}");
  EXPECT_TRUE(Orin::Files::Prefs::GetBool("Chapter1Cleared", false));
  Orin::Files::Prefs::Unload();
}

TEST_F(NovelTest, TheSettingsButtonOpensTheFactorysWindowBesideTheStory) {
  auto opened = std::make_shared<int>(0);
  auto previous = Orin::Novels::Setting::configViewFactory;
  Orin::Novels::Setting::configViewFactory = [opened]() -> Engine::Task<std::shared_ptr<Engine::Template>> {
    co_return std::make_shared<Engine::Template>("ConfigView", [opened](Engine::GameObject&) { ++*opened; });
  };
  LinesScript script({"一。"});
  Play(script);
  pointer->Click(CentreOf(*novel->gameObject().Find("UI/Controls/ConfigButton")));
  Run(Frame);
  EXPECT_EQ(*opened, 1);
  EXPECT_FALSE(Orin::TopModal::Instance()->IsShown());
  bool inside = false;
  for (Engine::GameObject* root : app->scenes().GetActiveScene()->GetRootObjects()) inside |= root->name() == "ConfigView";
  Orin::Novels::Setting::configViewFactory = previous;
  EXPECT_TRUE(inside) << "the settings window is a root of the scene, not a part of the story window";
}

TEST_F(NovelTest, TheCopyButtonPutsTheLineOnTheClipboard) {
  Engine::GameObject* host = Engine::GameObject::CreateRoot(*app->scenes().GetActiveScene(), "System");
  Orin::PopUp::Build(Orin::SystemScene::AddOverlayCanvas(*host, "PopUp", Orin::SystemScene::PopupSortOrder));
  LinesScript script({"写してね。"});
  Play(script);
  Typed();
  pointer->Click(CentreOf(*novel->gameObject().Find("UI/Controls/CopyButton")));
  EXPECT_EQ(Engine::Display::clipboardText(), "写してね。");
  // And says so in a notice.
  std::vector<std::string> notices;
  for (auto* label : host->GetComponentsInChildren<Engine::Label>()) notices.push_back(label->text());
  EXPECT_EQ(notices, std::vector<std::string>{"テキストをコピーしました"});
}

// A story line in Japanese and in English, as the story files give it.
Orin::LocalizationKey Translated(const char* japanese, const char* english) {
  return Orin::Novels::StoryText::Key({japanese, english, "", ""});
}

class TranslatedLines : public Orin::Novels::Script {
 protected:
  Orin::Generator<Orin::Novels::CommandPtr> Execute() const override {
    const Orin::LocalizationKey name = Translated("ノエラ", "Noela");
    co_yield Talk(name, Translated("{覚:おぼ}えてる？", "Remember me?"), Engine::Color(1, 1, 1), nullptr, nullptr, false);
    co_yield Talk(name, Translated("またね。", "See you."), Engine::Color(1, 1, 1), nullptr, nullptr, false);
    co_yield Talk(name, Translated("さよなら。", ""), Engine::Color(1, 1, 1), nullptr, nullptr, false);
  }
};

TEST_F(NovelTest, TheStoryTextShowsTheJapaneseUntilTheSettingAsksForTheInterfaceLanguage) {
  Orin::Localization::Create(
      [] {
        Orin::Localizations::Sheet sheet;
        return std::optional<Orin::Localizations::Table>(
            sheet.ToTable(std::vector{Orin::LanguageCode::Japanese, Orin::LanguageCode::English}));
      },
      Orin::LanguageCode::Japanese);
  Orin::Localization::SetCurrentLanguage(Orin::LanguageCode::English);
  TranslatedLines script;
  Play(script);
  Typed();
  // Japanese, with its reading, at the Japanese size, under an English interface.
  EXPECT_EQ(Text(), "覚えてる？");
  EXPECT_EQ(Window().characterNameLabel->text(), "ノエラ");
  EXPECT_EQ(Window().messageLabel->fontSize(), 48);
  EXPECT_FALSE(Window().progressingTexts.back().rubies().Empty());

  Orin::Novels::Setting::storyTextInInterfaceLanguage = true;  // as the settings apply it
  ClickScreen();
  Typed();
  EXPECT_EQ(Text(), "See you.");
  EXPECT_EQ(Window().characterNameLabel->text(), "Noela");
  EXPECT_EQ(Window().messageLabel->fontSize(), 40);
  ClickScreen();
  Typed();
  EXPECT_EQ(Text(), "さよなら。");  // a line without a translation keeps its Japanese
  EXPECT_EQ(Window().messageLabel->fontSize(), 48);
  Orin::Novels::Setting::storyTextInInterfaceLanguage = false;
}

}  // namespace
