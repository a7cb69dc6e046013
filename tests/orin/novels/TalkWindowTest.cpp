// The talk window of the real story window, driven through its talk system: typing steps on
// real time, English at double speed, whole lines at once, ruby appearing with its word,
// generations, shaking, the name plate, broken markup and the fit query.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/text/FontLibrary.h"
#include "orin/localization/Localization.h"
#include "orin/novels/Setting.h"
#include "orin/novels/SimpleTalker.h"
#include "orin/text/RubyText.h"
#include "orin/text/Vibrate.h"
#include "NovelFixture.h"

namespace {

using Orin::LanguageCode;
using Orin::TalkWindow;
using StoryTesting::Frame;
using StoryTesting::NovelTest;
using StoryTesting::Raw;

// The story window is already open when a test body starts. The language is reached through static
// calls and would outlive the test, so the destructor puts Japanese back, after checking that a
// Localization exists.
struct TalkWindowTest : NovelTest {
  TalkWindowTest() { Open(); }
  ~TalkWindowTest() override {
    if (Orin::Localization::Exists()) Orin::Localization::SetCurrentLanguage(LanguageCode::Japanese);
  }

  // Starts a line and returns Talk's task. The first character is on screen before this returns,
  // so a test can look at Text() without running a frame. An empty name hides the name plate, and
  // a vibrate of 0 keeps the text still.
  Engine::Task<> Say(const std::string& text, float secondsPerCharacter = 0.02f, float vibrate = 0,
                     const std::string& name = "ノエラ") {
    return novel->talkSystem->Talk(0, std::make_shared<Orin::SimpleTalker>(Raw(name)), Raw(text), Engine::Color(1, 1, 1),
                                   vibrate, secondsPerCharacter);
  }
  // The table function yields no table, so a test that calls this depends on the language alone
  // and not on translated text.
  static void UseLanguage(LanguageCode language) {
    Orin::Localization::Create([] { return std::optional<Orin::Localizations::Table>(); }, language);
  }
};

// Both cases ask for 0.02 s a character. English types at double speed, so its expected step is
// 0.01.
TEST_F(TalkWindowTest, StepKShowsFromKTimesTheSpeedAndTheTaskEndsAfterTheLastStep) {
  struct Case {
    LanguageCode language;
    double secondsPerStep;
  };
  for (const Case c : {Case{LanguageCode::Japanese, 0.02}, Case{LanguageCode::English, 0.01}}) {
    UseLanguage(c.language);
    const std::u16string line = u"一二三四五六七八九十";
    const double start = Engine::Time::realtimeSinceStartup();
    Engine::Task<> typing = Say(Orin::ToUtf8(line));
    while (!typing.IsCompleted()) {
      const double elapsed = Engine::Time::realtimeSinceStartup() - start;
      // At 0.05 s and 0.02 s a step, 2.5 truncates to 2, and the character shown at time 0 makes
      // 3. The 1e-9 keeps an exact multiple from falling to the step below, and min stops at the
      // ten characters. Lengths are counted in UTF-16 because each of these characters takes
      // several bytes in UTF-8.
      const auto expected = std::min<std::size_t>(static_cast<std::size_t>(elapsed / c.secondsPerStep + 1e-9) + 1, line.size());
      ASSERT_EQ(Orin::ToUtf16(Text()), line.substr(0, expected)) << elapsed;
      // Ten characters have nine waits between them, so at 0.02 the last step falls at 0.18 s and
      // the loop must be left before 0.19 s. This also stops the loop if the task never completes.
      ASSERT_LT(elapsed, 9 * c.secondsPerStep + 2 * 0.005) << "ends on the first frame after the last step";
      app->Step(0.005);
    }
    EXPECT_EQ(Orin::ToUtf16(Text()), line);
  }
}

TEST_F(TalkWindowTest, TheTextSpeedSettingPacesTheTypingAlsoOfTheLineOnScreen) {
  UseLanguage(LanguageCode::Japanese);
  const std::string line = "一二三四五六七八九十";
  struct Case {
    float speed;
    double secondsPerStep;  // the line asks for 0.02, the pace at the middle
  };
  // The setting scales the pace the line asks for: 0.0 makes a step four times as long and 0.75
  // halves it. Nine waits then take 0.18, 0.72 and 0.09 s.
  for (const Case c : {Case{0.5f, 0.02}, Case{0.0f, 0.08}, Case{0.75f, 0.01}}) {
    SCOPED_TRACE(c.speed);
    Orin::Novels::Setting::normalizedTextSpeed = c.speed;
    const double start = Engine::Time::realtimeSinceStartup();
    Engine::Task<> typing = Say(line);
    while (!typing.IsCompleted()) app->Step(0.005);
    const double took = Engine::Time::realtimeSinceStartup() - start;
    EXPECT_GE(took, 9 * c.secondsPerStep - 1e-6);
    // The slack is one 5 ms frame and a little rounding, since a step can only be noticed on a
    // frame.
    EXPECT_LE(took, 9 * c.secondsPerStep + 0.006);
  }
  // At the top a line shows whole at once.
  Orin::Novels::Setting::normalizedTextSpeed = 1;
  EXPECT_TRUE(Say(line).IsCompleted());
  EXPECT_EQ(Text(), line);

  // Slowed while a line types: what is typed stays, the rest comes at the new pace.
  Orin::Novels::Setting::normalizedTextSpeed = 0.5f;
  Engine::Task<> typing = Say(line);
  app->RunFor(0.05, 0.005);  // 0.05 s at 0.02: the third character
  EXPECT_EQ(Orin::ToUtf16(Text()).size(), 3u);
  Orin::Novels::Setting::normalizedTextSpeed = 0;
  // At the old pace these 0.085 s would have brought four more characters, up to the seventh. Just
  // one may come, so the new pace must reach a line that is already typing.
  app->RunFor(0.085, 0.005);  // one more at 0.08
  EXPECT_EQ(Orin::ToUtf16(Text()).size(), 4u);
  // The setting is static, so the middle value is put back for the tests that follow.
  Orin::Novels::Setting::normalizedTextSpeed = 0.5f;
}

TEST_F(TalkWindowTest, TheFirstLineIsWrappedAtTheFontSizeOfTheLanguage) {
  UseLanguage(LanguageCode::English);
  Say("Hello.").Forget();
  // No frame runs between Say and this check, so the font size has to be set inside the call
  // itself.
  EXPECT_EQ(Window().messageLabel->fontSize(), 40);
}

TEST_F(TalkWindowTest, OneCharacterAndZeroSpeedShowTheWholeLineBeforeTalkReturns) {
  // With one character there is no second step to wait for, so the task is complete on return even
  // at the normal pace.
  Engine::Task<> one = Say("あ");
  EXPECT_TRUE(one.IsCompleted());
  EXPECT_EQ(Text(), "あ");
  EXPECT_FALSE(novel->talkSystem->button->activeSelf());

  Engine::Task<> seek = Say("一行目\n二行目\n", 0);
  EXPECT_TRUE(seek.IsCompleted());
  EXPECT_EQ(Text(), "一行目\n二行目\n");  // line feeds included
  EXPECT_TRUE(Window().Finished());
}

TEST_F(TalkWindowTest, AReadingAppearsWholeWithTheLastCharacterOfItsWord) {
  Say("{放課後:ほうかご}の教室", 0.02f).Forget();
  Orin::RubyText& ruby = *Window().rubyLabel;
  // There is one entry for each visible character: the markup and the reading add none, which
  // leaves six. Entry 1 shows two characters of the word and has no ruby yet; entry 2 completes
  // the word and carries it.
  ASSERT_EQ(Window().progressingTexts.size(), 6u);
  EXPECT_EQ(Window().progressingTexts[1].rubies().Length(), 0);
  EXPECT_EQ(Window().progressingTexts[2].rubies().Length(), 1);
  EXPECT_EQ(Text(), "放");
  EXPECT_EQ(ruby.stringWithRuby()->rubies().Length(), 0);
  Run(0.045);
  EXPECT_EQ(Text(), "放課後");
  EXPECT_EQ(ruby.stringWithRuby()->joinedRubyText(), u"ほうかご");
}

TEST_F(TalkWindowTest, AClickWhileTypingShowsTheLineAndTheTaskEndsOnTheNextFrame) {
  Engine::Task<> typing = Say("ゆっくり話すからね。");
  Run(Frame);
  ASSERT_FALSE(Window().Finished());
  novel->talkSystem->OnClickedScreen();
  EXPECT_EQ(Text(), "ゆっくり話すからね。");
  // The click draws the whole line at once, but the typing task is still waiting for its next
  // frame and completes there.
  EXPECT_FALSE(typing.IsCompleted());
  app->Step(Frame);
  EXPECT_TRUE(typing.IsCompleted());
}

TEST_F(TalkWindowTest, ANewerLineEndsTheOlderTypingWithoutDrawing) {
  Engine::Task<> first = Say("最初の長い長い台詞です。");
  Run(Frame);
  Engine::Task<> second = Say("次の台詞。");
  const std::string shown = Text();
  app->Step(Frame);
  EXPECT_TRUE(first.IsCompleted());
  EXPECT_EQ(Window().generation, 2);
  // The new line may have one or two characters by now, depending on whether its second step fell
  // in this frame. Requiring a prefix of the new line catches anything the older typing would
  // still draw.
  EXPECT_TRUE(Orin::ToUtf16(Text()).size() <= 2 && std::u16string(u"次の台詞。").starts_with(Orin::ToUtf16(Text())))
      << Text() << " after " << shown;
}

TEST_F(TalkWindowTest, ShakingAndTheNamePlateFollowTheLine) {
  auto* vibrate = Window().messageLabel->gameObject().GetComponent<Orin::Vibrate>();
  ASSERT_NE(vibrate, nullptr);
  Say("ふるえる声。", 0.02f, 0.05f).Forget();
  EXPECT_TRUE(vibrate->enabled());
  // The vibrate argument becomes the interval between shakes, while the distance stays at 4. The
  // next line passes 0, which must switch the component off again.
  EXPECT_EQ(vibrate->interval, 0.05f);
  EXPECT_EQ(vibrate->distance, 4);
  EXPECT_TRUE(Window().namePlate->activeSelf());
  EXPECT_EQ(Window().characterNameLabel->text(), "ノエラ");

  Say("静かな地の文。", 0.02f, 0, "").Forget();
  EXPECT_FALSE(vibrate->enabled());
  EXPECT_FALSE(Window().namePlate->activeSelf());
}

TEST_F(TalkWindowTest, BrokenMarkupAndOverlongLinesAreShownAsWrittenWithALogLine) {
  Engine::LogCapture log;
  Engine::Task<> line = Say("{壊れた", 0);
  EXPECT_TRUE(line.IsCompleted());
  EXPECT_EQ(Text(), "{壊れた");
  bool said = false;
  // Only the start of the message is compared, so the detail after it can change freely.
  for (const std::string& l : log.Texts()) said |= l.starts_with("talk line markup broken");
  EXPECT_TRUE(said);

  // A line too long for the box still shows whole, and says so.
  log.Clear();
  Say("一\n二\n三\n四", 0).Forget();
  EXPECT_EQ(Text(), "一\n二\n三\n四");
  EXPECT_TRUE(log.Contains("talk line longer than the window: 一\n二\n三\n四"));
}

TEST(TalkWindowFit, ALineFitsThreeLinesAndANameItsPlate) {
  if (!Engine::FontLibrary::Instance().available()) GTEST_SKIP() << "the game's fonts are not installed";
  struct Case {
    std::string name, text;
    LanguageCode language;
    bool fits;
  };
  std::string fourLines, threeLines;
  for (int i = 0; i < 3; ++i) threeLines += "短い行。\n";
  // Drops the last line feed, so this text is exactly three lines and fourLines is one more.
  threeLines.pop_back();
  fourLines = threeLines + "\n四行目。";
  std::string japanese75, japanese80;
  for (int i = 0; i < 75; ++i) japanese75 += "あ";
  for (int i = 0; i < 80; ++i) japanese80 += "あ";
  // 75 characters fit and 80 do not, so a row holds 25 or 26 of them: three rows of 25 make 75,
  // and 80 would need 27 in a row. An overlong name or broken markup fails the query even when the
  // text is short.
  const Case cases[] = {
      {"ノエラ", "{放課後:ほうかご}の教室には、もう誰も残っていなかった。", LanguageCode::Japanese, true},
      {"ノエラ", threeLines, LanguageCode::Japanese, true},
      {"ノエラ", fourLines, LanguageCode::Japanese, false},
      {"", japanese75, LanguageCode::Japanese, true},
      {"", japanese80, LanguageCode::Japanese, false},
      {"Noela", "The classroom after school was empty; only the evening sun lay long across the desks.",
       LanguageCode::English, true},
      {"ノエラ・ノエラ・ノエラ・ノエラ", "短い。", LanguageCode::Japanese, false},
      {"ノエラ", "{壊れた", LanguageCode::Japanese, false},
  };
  for (const Case& c : cases) EXPECT_EQ(TalkWindow::LineFits(c.name, c.text, c.language), c.fits) << c.text;
}

}  // namespace
