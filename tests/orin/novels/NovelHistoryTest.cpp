// The story window's history over the real window: what it lists, how it opens and closes,
// that the story beneath hears nothing meanwhile, the voice played again; and the mark at a
// line's end, shown only while the line waits for the reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Redraw.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "orin/novels/LineEndMark.h"
#include "orin/novels/NovelHistory.h"
#include "orin/sound/SoundPlayer.h"
#include "NovelFixture.h"

namespace {

using Engine::KeyCode;
using StoryTesting::Clip;
using StoryTesting::Frame;
using StoryTesting::LinesScript;
using StoryTesting::NovelTest;
using StoryTesting::Raw;

// Her lines are voiced, his and the narration's are not.
class Voiced : public Orin::Novels::Script {
 public:
  std::shared_ptr<Engine::AudioClip> voice = Clip("voice", 0.5f);

 protected:
  Orin::Generator<Orin::Novels::CommandPtr> Execute() const override {
    const Engine::Color white(1, 1, 1);
    co_yield Talk(Raw("ノエラ"), Raw("{勝負:しょうぶ}よ！"), white, nullptr, voice, false);
    co_yield Talk(Raw(""), Raw("夕日が差していた。"), white, nullptr, nullptr, false);
    co_yield Talk(Raw("ノエラ"), Raw("次は負けない。"), white, nullptr, voice, false);
  }
};

Engine::Vector2 CentreOf(const Engine::GameObject& object) {
  return Engine::RectTransform::Of(const_cast<Engine::GameObject&>(object)).worldRect().center();
}

struct NovelHistoryTest : NovelTest {
  Orin::NovelHistory& History() { return *novel->history; }
  bool Open() { return History().IsOpen(); }
  std::vector<std::string> Listed() {
    std::vector<std::string> texts;
    for (const auto& e : History().entries()) texts.push_back(e.message->text());
    return texts;
  }
  void ReadOn(int lines) {
    for (int i = 0; i < lines; ++i) {
      ClickScreen();
      Typed();
    }
  }
  // Cancel and the closing animation.
  void CloseByCancel() {
    Press(KeyCode::Escape);
    Run(0.3);
  }
};

TEST_F(NovelHistoryTest, ListsTheLinesShownSoFarInStoryOrderWithSeekingAndGoingBack) {
  LinesScript script({"一。", "二。", "三。", "四。", "五。", "六。", "七。"});
  Play(script);
  Typed();
  ReadOn(2);
  novel->slider->SetValue(5);     // sought forward past lines never shown
  novel->OnClickedRevertButton();  // and back one: 五
  Run(Frame);
  EXPECT_EQ(Text(), "五。");

  Press(KeyCode::L);
  Run(0.3);
  ASSERT_TRUE(Open());
  EXPECT_EQ(Listed(), (std::vector<std::string>{"一。", "二。", "三。", "五。", "六。"}));
  EXPECT_EQ(History().entries().front().name->text(), "ノエラ");
  // The line on screen is in view at the bottom; the one after it lies below.
  const Engine::Rect view = History().scroll->viewport()->worldRect();
  EXPECT_TRUE(view.Contains(CentreOf(*History().entries()[3].object)));

  CloseByCancel();
  EXPECT_FALSE(Open());
  ReadOn(1);
  EXPECT_EQ(Text(), "六。");
  Press(KeyCode::L);
  Run(0.3);
  EXPECT_EQ(Listed().size(), 5u);  // nothing new: 六 was listed already
  Press(KeyCode::L);  // the same key closes it
  Run(0.3);
  EXPECT_FALSE(Open());
}

TEST_F(NovelHistoryTest, OpensByKeyPadRowButtonAndWheelAndTheStoryHearsNothingMeanwhile) {
  LinesScript script({"一。", "二。", "三。"});
  Play(script);
  Typed();
  const Engine::Vector2 rowButton = CentreOf(*novel->gameObject().Find("UI/Controls/HistoryButton"));
  struct Way {
    const char* name;
    std::function<void()> open;
  };
  const std::vector<Way> ways = {
      {"L", [&] { Press(KeyCode::L); }},
      {"left shoulder", [&] { Press(Engine::GamepadButton::LeftShoulder); }},
      {"row button", [&] { pointer->Click(rowButton); }},
      {"wheel up at the first line", [&] { pointer->Scroll({960, 700}, 1); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    way.open();
    Run(0.3);
    ASSERT_TRUE(Open());
    // Reading on, the wheel, the right click over the list and the story's keys all stay
    // with the history.
    const int line = Line();
    Press(KeyCode::H);
    Press(KeyCode::A);
    pointer->Scroll({960, 540}, -1);
    pointer->Click({960, 1000});
    Run(1);
    EXPECT_EQ(Line(), line);
    EXPECT_FALSE(novel->UIHidden());
    EXPECT_FALSE(novel->autoMode);
    pointer->Click({960, 540}, Engine::PointerButton::Right);
    Run(0.3);
    EXPECT_FALSE(Open());
  }
  // Enter, which reads on, goes back to the story and reads no further.
  Press(KeyCode::L);
  Run(0.3);
  Press(KeyCode::Return);
  Run(0.3);
  EXPECT_FALSE(Open());
  EXPECT_EQ(Text(), "一。");
  // Once the story has gone on, the wheel goes back a line again.
  ReadOn(1);
  pointer->Scroll({960, 700}, 1);
  EXPECT_EQ(Text(), "一。");
  EXPECT_FALSE(Open());
}

TEST_F(NovelHistoryTest, AutomaticModeWaitsWhileTheHistoryIsOpen) {
  LinesScript script({"一。", "二。", "三。", "四。"});
  Play(script);
  Typed();
  novel->OnClickedAutoButton();  // goes on at once, then waits out each line
  Typed();
  EXPECT_EQ(Text(), "二。");
  Press(KeyCode::L);
  Run(10);
  EXPECT_EQ(Text(), "二。");
  CloseByCancel();
  Run(4);
  EXPECT_EQ(Text(), "三。");
}

TEST_F(NovelHistoryTest, TheVoiceButtonPlaysAVoicedLineAgainAndScrollingMovesTheList) {
  Voiced script;
  Play(script);
  Typed();
  ReadOn(2);
  Run(1);  // her last voice is over
  Orin::SoundPlayer& voices = *novel->voiceManager;
  ASSERT_FALSE(voices.IsPlaying(script.voice));

  Press(KeyCode::L);
  Run(0.3);
  const auto& entries = History().entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_TRUE(entries[0].voiceButton);
  EXPECT_FALSE(entries[1].voiceButton);  // narration has no voice
  // The reading is laid over its word.
  EXPECT_EQ(entries[0].message->text(), "勝負よ！");
  pointer->Click(CentreOf(entries[2].voiceButton->gameObject()));
  Run(Frame);
  EXPECT_TRUE(voices.IsPlaying(script.voice));
  EXPECT_TRUE(Open());
  Run(1);

  // By keys: up from the close button reaches the last voiced line; Submit plays it.
  ASSERT_FALSE(voices.IsPlaying(script.voice));
  Press(KeyCode::UpArrow);
  Press(KeyCode::Return);
  Run(Frame);
  EXPECT_TRUE(voices.IsPlaying(script.voice));
  EXPECT_TRUE(Open());
  CloseByCancel();
  EXPECT_FALSE(Open());
}

TEST_F(NovelHistoryTest, ALongHistoryScrollsByWheelKeysStickAndDrag) {
  std::vector<std::string> lines;
  for (int i = 0; i < 30; ++i) lines.push_back("長い話の" + std::to_string(i) + "行目。");
  LinesScript script(lines);
  Play(script);
  Typed();
  for (int i = 0; i < 29; ++i) {
    Press(KeyCode::Return);
    Typed();
  }
  Press(KeyCode::L);
  Run(0.3);
  ASSERT_EQ(History().entries().size(), 30u);
  EXPECT_NEAR(History().ScrollPosition(), 0, 0.01);  // at the bottom, the last line
  const auto moved = [&](const std::function<void()>& act) {
    const float before = History().ScrollPosition();
    act();
    Run(0.2);
    return History().ScrollPosition() - before;
  };
  EXPECT_GT(moved([&] { pointer->Scroll({960, 540}, 1); }), 0);
  EXPECT_GT(moved([&] { Press(KeyCode::PageUp); }), 0);
  EXPECT_GT(moved([&] { Press(KeyCode::UpArrow); }), 0);  // no voice buttons: the arrows scroll
  EXPECT_LT(moved([&] { Press(KeyCode::PageDown); }), 0);
  EXPECT_GT(moved([&] {
    keys->axes["Right Stick Y"] = 1;
    Run(0.2);
    keys->axes.clear();
  }), 0);
  EXPECT_LT(moved([&] { pointer->Drag({960, 500}, {960, 800}); }), 0);
  EXPECT_TRUE(Open());
}

TEST_F(NovelHistoryTest, TheMarkShowsOnlyWhileTheLineWaitsAndTheGaugeTakesItsPlaceInAutomaticMode) {
  LinesScript script({"今日は朝からずっと雨が降っていた。", "{嘘:うそつき}"});
  Play(script);
  auto* mark = Window().gameObject().GetComponent<Orin::LineEndMark>();
  ASSERT_NE(mark, nullptr);
  Run(0.1);
  ASSERT_TRUE(novel->talkSystem->Typing());
  EXPECT_FALSE(mark->place->activeInHierarchy());
  Typed();
  EXPECT_TRUE(mark->place->activeInHierarchy());
  EXPECT_TRUE(mark->mark->activeInHierarchy());
  // Just after the last glyph, at the height of the first line's glyphs.
  const Engine::UICharInfo& last = Window().messageLabel->cachedTextGenerator().characters()[Orin::ToUtf16(script.lines[0]).size() - 1];
  EXPECT_NEAR(mark->At().x, last.cursorPos.x + last.charWidth + Orin::LineEndMark::Gap, 0.5);
  EXPECT_LT(mark->At().y, last.cursorPos.y);
  EXPECT_GT(mark->At().y, last.cursorPos.y - Window().messageLabel->fontSize());
  // It bobs a few times, then rests where it began.
  auto height = [&] { return Engine::RectTransform::Of(*mark->mark).anchoredPosition().y; };
  float highest = 0;
  for (int i = 0; i < 30; ++i) {
    Run(Orin::LineEndMark::Period / 30);
    highest = std::max(highest, height());
  }
  EXPECT_EQ(highest, Orin::LineEndMark::Bob);
  Run(Orin::LineEndMark::Bobs * Orin::LineEndMark::Period);
  for (int i = 0; i < 30; ++i) {
    Run(Orin::LineEndMark::Period / 30);
    EXPECT_EQ(height(), 0) << "still bobbing long after the line ended";
  }
  // The line waits for the player alone: the loop may sleep until an input comes.
  Engine::Redraw::Take();  // no window here takes the requests
  Run(Frame);
  EXPECT_FALSE(Engine::Redraw::Requested()) << "a waiting line keeps changing the screen";
  EXPECT_EQ(app->IdleWaitSeconds(), app->longestIdleSeconds);

  // A reading wider than its word's end puts the mark past the reading.
  ClickScreen();
  Typed();
  const auto& chars = Window().messageLabel->cachedTextGenerator().characters();
  EXPECT_GT(mark->At().x, chars[0].cursorPos.x + chars[0].charWidth + Orin::LineEndMark::Gap);

  // Automatic mode: the gauge stands where the mark was while the line waits.
  novel->slider->SetValue(0);
  novel->OnClickedAutoButton();
  Run(2 * Frame);
  EXPECT_TRUE(novel->autoPlayGauge->gameObject().activeInHierarchy());
  EXPECT_FALSE(mark->mark->activeInHierarchy());
}

TEST_F(NovelTest, TheGamepadTriggersSkipAndGoBack) {
  LinesScript script({"一。", "二。", "三。", "四。", "五。"});
  Play(script);
  Typed();
  keys->axes["Right Trigger"] = 1;
  Run(0.5);
  EXPECT_EQ(Text(), "五。");  // the last line waits for the reader
  keys->axes["Right Trigger"] = 0;
  Run(Frame);
  EXPECT_FALSE(novel->Skipping());
  EXPECT_FALSE(Closed());
  // A pull of the left trigger is one step back, however long it is held.
  keys->axes["Left Trigger"] = 0.8f;
  Run(0.5);
  keys->axes["Left Trigger"] = 0;
  Run(Frame);
  EXPECT_EQ(Text(), "四。");
  // Page Up held does not also count as a pull.
  Hold(KeyCode::PageUp);
  Run(0.2);
  Release(KeyCode::PageUp);
  EXPECT_EQ(Text(), "三。");
}

}  // namespace
