/*
 * Follows a line and a still from the command to the window. Executing or seeking a line passes
 * its text to the fake talk system and sets the speaker's picture, and the returned task ends when
 * the fake's typing does. ChangeImage switches the still and its backdrop together. The last test
 * works out automatic-mode waiting times without running any frames.
 */
#include <gtest/gtest.h>

#include <string>

#include "orin/novels/ChangeImage.h"
#include "orin/novels/Talk.h"
#include "StoryWindowFixture.h"

namespace {

using namespace Orin::Novels;
using StoryTesting::Clip;
using StoryTesting::Picture;
using StoryTesting::Raw;
using StoryTesting::StoryWindowTest;

using StoryLines = StoryWindowTest;

TEST_F(StoryLines, ALineIsTypedInTheTalkWindowBesideItsSpeakersPicture) {
  auto noela = std::make_shared<Picture>();
  const Engine::Color pink(1, 0.867f, 0.933f);
  Talk line(Raw("ノエラ"), Raw("おはよう。"), pink, noela, nullptr, false);

  Engine::Task<> typing = line.Execute(MakeContext());
  // The line reaches the talk system during Execute, before any frame; the check also guards the
  // back() call below.
  ASSERT_EQ(talkSystem->lines.size(), 1u);
  const auto& shown = talkSystem->lines.back();
  EXPECT_EQ(shown.index, 0);
  EXPECT_EQ(shown.name, "ノエラ");
  EXPECT_EQ(shown.text, "おはよう。");
  EXPECT_EQ(shown.color, pink);
  EXPECT_EQ(shown.vibrateInterval, 0);
  // Normal typing speed, the same 0.02 s a character that the automatic-mode times below are built
  // on.
  EXPECT_EQ(shown.secondsPerCharacter, 0.02f);
  EXPECT_EQ(talker->sprite(), noela->Sprite());
  EXPECT_TRUE(talker->gameObject().activeSelf());

  // The command lasts as long as the typing.
  app->RunFrames(3);
  EXPECT_FALSE(typing.IsCompleted());
  talkSystem->FinishTyping();
  // No frame runs in between: finishing the typing completes the command directly.
  EXPECT_TRUE(typing.IsCompleted());
}

TEST_F(StoryLines, SeekingShowsTheWholeLineAtOnce) {
  Talk line(Raw(""), Raw("静かな朝だった。"), Engine::Color(), nullptr, nullptr, false);
  // Shown beforehand, so that the check at the end proves the line hid it.
  talker->gameObject().SetActive(true);
  Context context = MakeContext();
  line.OnSeek(context);
  ASSERT_EQ(talkSystem->lines.size(), 1u);
  // Zero is what tells the talk system to skip typing.
  EXPECT_EQ(talkSystem->lines.back().secondsPerCharacter, 0);
  EXPECT_EQ(talkSystem->lines.back().text, "静かな朝だった。");
  // Nobody speaks in narration: the picture goes.
  EXPECT_FALSE(talker->gameObject().activeSelf());
}

TEST_F(StoryLines, AStillShowsWithItsBackdropAndNoneHidesBoth) {
  auto room = std::make_shared<Picture>();
  ChangeImage(room).Execute(MakeContext()).Result();
  EXPECT_EQ(still->sprite(), room->Sprite());
  EXPECT_TRUE(still->gameObject().activeSelf());
  EXPECT_TRUE(background->gameObject().activeSelf());

  // A null picture must also clear the sprite, not just hide the object, or the room would still
  // be held by the still.
  ChangeImage(nullptr).Execute(MakeContext()).Result();
  EXPECT_EQ(still->sprite(), nullptr);
  EXPECT_FALSE(still->gameObject().activeSelf());
  EXPECT_FALSE(background->gameObject().activeSelf());
}

TEST_F(StoryLines, ALineWaitsInAutomaticModeForItsVoiceOrItsTypingWhicheverIsLonger) {
  struct Case {
    std::string text;
    float voiceSeconds;  // 0: no voice
    float expected;
  };
  // At 0.02 s a unit, 50 letters take 1 s: alone they give 1 s, with a 3 s voice 3 s. Ten letters
  // take 0.2 s and outlast a 0.1 s voice. The marked-up rain is six units with its braces and
  // colon, 0.12 s; the last text is two units, 0.04 s.
  const Case cases[] = {
      {std::string(50, 'a'), 0, 1.0f},
      {std::string(50, 'a'), 3, 3.0f},
      {std::string(10, 'a'), 0.1f, 0.2f},
      // Counted in 16-bit units as stored: markup and readings count, a character outside
      // the basic plane counts twice.
      {"{雨:あめ}", 0, 0.02f * 6},
      {"\xF0\x9F\x98\x80", 0, 0.04f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Zero becomes a null voice rather than an empty clip, so the case covers a line with no voice
    // at all.
    auto voice = c.voiceSeconds > 0 ? Clip("voice", c.voiceSeconds) : nullptr;
    Talk line(Raw("ノエラ"), Raw(c.text), Engine::Color(), nullptr, voice, false);
    // Compared with a small tolerance because the times are products of floats.
    EXPECT_NEAR(line.AutoPlayDuration(), c.expected, 1e-4);
  }
}

}  // namespace
