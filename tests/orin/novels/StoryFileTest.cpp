// Story files as the scripts read them: rows become lines and commands, a broken row is named
// by file, row and column and the whole file is refused, and a broken file in a real script
// plays its frame alone.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "engine/base/Log.h"
#include "orin/novels/A.h"
#include "orin/novels/Portrait.h"
#include "orin/novels/StoryFile.h"
#include "orin/novels/Talk.h"
#include "support/TestApp.h"

namespace Orin::Novels {
namespace {

// Rows are counted over the whole file, so the comment and the blank line put the first spoken
// line in row 3. Spoken lines also have a number of their own that skips commands: the narration
// is in row 7 but has number 2.
TEST(StoryFile, RowsBecomeLinesAndCommands) {
  const auto story = StoryFile::Parse("story/X.tsv",
                                      "# a comment\n"
                                      "\n"
                                      "女\t困る\tshy:ねえ。\t……ねえ。{覚:おぼ}えてる？\t…Hey. Remember me?\t\t\r\n"
                                      "▶\tPlaySound\tcrowd loop\n"
                                      "▶\tWait\t1.5\n"
                                      "▶\tPlaySound\t—\n"
                                      "地の文\t通常\t—\t放課後の教室。\n");
  ASSERT_TRUE(story.errors.empty()) << story.errors[0].ToString();
  ASSERT_EQ(story.rows.size(), 5u);
  const auto& first = std::get<StoryFile::Line>(story.rows[0]);
  EXPECT_EQ(first.row, 3);
  EXPECT_EQ(first.number, 1);
  EXPECT_EQ(first.speaker, "女");
  EXPECT_EQ(first.picture, "困る");
  EXPECT_EQ(first.emotion, "shy");
  EXPECT_EQ(first.reading, "ねえ。");
  // The reading markup stays in the text exactly as written.
  EXPECT_EQ(first.texts[0], "……ねえ。{覚:おぼ}えてる？");
  EXPECT_EQ(first.texts[1], "…Hey. Remember me?");
  EXPECT_EQ(first.texts[3], "");  // the carriage return is not part of the text
  const auto& loop = std::get<StoryFile::Command>(story.rows[1]);
  EXPECT_EQ(loop.name, "PlaySound");
  EXPECT_EQ(loop.argument, "crowd");
  EXPECT_TRUE(loop.loop);
  EXPECT_FLOAT_EQ(std::get<StoryFile::Command>(story.rows[2]).seconds, 1.5f);
  EXPECT_EQ(std::get<StoryFile::Command>(story.rows[3]).argument, "");  // — plays nothing
  const auto& narration = std::get<StoryFile::Line>(story.rows[4]);
  EXPECT_EQ(narration.number, 2);
  EXPECT_FALSE(narration.Voiced());
  // Unvoiced lines use up numbers too, so clip names can have gaps: a voiced line after this
  // narration would be A_03.
  EXPECT_EQ(StoryFile::ClipName("A", first.number), "A_01");
  EXPECT_EQ(StoryFile::ClipName("BeforeC", 12), "BeforeC_12");
}

// Each case puts one bad row after a comment and a good row, so the error is in row 3. Columns
// count from 1, and an absent field is reported where it should have been: three fields give
// column 4, a bare ▶ gives column 2. Bytes that are not UTF-8 are reported at column 1 although
// they sit in the fourth field.
TEST(StoryFile, ABrokenRowIsNamedByRowAndColumnAndTheFileIsRefused) {
  const struct {
    const char* row;
    int column;
    const char* says;
  } cases[] = {
      {"ノエラ\t困る\t—\tこんにちは。", 1, "who speaks"},
      {"女\t困る\t—", 4, "needs picture, voice and text"},
      {"女\t\t—\tこんにちは。", 2, "no picture"},
      {"女\t困る\t—\t", 4, "no Japanese text"},
      {"女\t困る\thappy\tこんにちは。", 3, "emotion:reading"},
      {"女\t困る\tgiddy:やあ\tこんにちは。", 3, "unknown emotion giddy"},
      {"女\t困る\thappy:\tこんにちは。", 3, "needs its reading"},
      {"男\t困る\thappy:やあ\tよう。", 3, "only the heroine"},
      {"女\t困る\t—\t{覚:おぼえてる", 4, "broken markup"},
      {"女\t困る\t—\tこんにちは。\t{Hi:hai}", 5, "Japanese text only"},
      {"女\t困る\t—\tこんにちは。\tHi\t你好\t你好\textra", 8, "more columns"},
      {"▶", 2, "no command"},
      {"▶\tDance", 2, "unknown command Dance"},
      {"▶\tFlash\tnow", 3, "takes no argument"},
      {"▶\tChangeImage", 3, "needs one still"},
      {"▶\tPlaySound\t— loop", 3, "PlaySound needs"},
      {"▶\tPlaySound\tcrowd twice", 3, "PlaySound needs"},
      {"▶\tWait\tlong", 3, "Wait needs seconds"},
      {"▶\tWait\t-1", 3, "Wait needs seconds"},
      {"▶\tWait\t1.5s", 3, "Wait needs seconds"},
      {"▶\tFlash\t\textra", 4, "one argument column"},
      {"女\t困る\t—\t\xff\xfe", 1, "not UTF-8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    const std::string text = std::string("# first\n地の文\t通常\t—\t放課後。\n") + c.row + "\n";
    const auto story = StoryFile::Parse("story/X.tsv", text);
    ASSERT_EQ(story.errors.size(), 1u);
    const auto& error = story.errors[0];
    EXPECT_EQ(error.row, 3);
    EXPECT_EQ(error.column, c.column);
    EXPECT_NE(error.message.find(c.says), std::string::npos) << error.message;
    // Searching backwards from position 0 can match only at the start, so this is a starts-with
    // test: the first case must begin with story/X.tsv:3:1: and a space.
    EXPECT_EQ(error.ToString().rfind("story/X.tsv:3:" + std::to_string(c.column) + ": ", 0), 0u) << error.ToString();
    EXPECT_TRUE(story.rows.empty());  // the good row before it goes too
  }
}

// Gives the scripts a live app with the portrait set registered, which the picture names in a
// story refer to. As a member, app already exists when SetUp() uses it.
class StoryFileInAScript : public ::testing::Test {
 protected:
  void SetUp() override { Portrait::Register(app->resources()); }

  Testing::TestApp app;
};

// These rows are well formed, so Parse() alone has no reason to refuse them. CheckStory() also
// gets the names the script offers, and adds and logs an error for a name that is not found.
TEST_F(StoryFileInAScript, NamesTheScriptDoesNotHaveAreErrorsAndTheSceneKeepsOnlyItsFrame) {
  const struct {
    const char* row;
    int column;
    const char* says;
  } cases[] = {
      {"女\tにこにこ\t—\tこんにちは。", 2, "unknown picture にこにこ"},
      {"▶\tChangeImage\timage9", 3, "the script has no image9"},
      {"▶\tPlaySound\tthunder", 3, "the script has no thunder"},
      {"▶\tPlayMusic\tsong", 3, "the script has no song"},
  };
  auto script = A::Create();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    // A new capture for each case, so that a message logged for an earlier row cannot satisfy this
    // one.
    Engine::LogCapture log;
    script->story = AppScript::CheckStory(StoryFile::Parse("story/A.tsv", std::string(c.row) + "\n"), script->StoryNames());
    ASSERT_EQ(script->story->errors.size(), 1u);
    EXPECT_EQ(script->story->errors[0].column, c.column);
    EXPECT_TRUE(log.Contains(std::string("story/A.tsv:1:") + std::to_string(c.column) + ": " + c.says))
        << script->story->errors[0].ToString();
    // The backdrop, the music, the fade-in and the fade-out: the window opens and closes.
    const auto compiled = script->Compile();
    EXPECT_EQ(compiled.commands().size(), 4u);
    EXPECT_TRUE(compiled.records().empty());
  }
}

TEST_F(StoryFileInAScript, HerLinesTakeTheScriptsVoicesInOrderAndHerNameFollowsTheText) {
  auto script = A::Create();
  script->story = AppScript::CheckStory(StoryFile::Parse("story/A.tsv",
                                                         "女\t笑顔\thappy:やった\tやった！\tYes!\n"
                                                         "男\t笑顔\t—\tおめでとう。\tCongrats.\n"
                                                         "女\t困る\tsad:でも\tでも……。\tBut…\n"),
                                        script->StoryNames());
  ASSERT_GE(script->voices.size(), 2u);
  // Copies the list, because the compiled script is a temporary that is gone after this statement.
  const auto commands = script->Compile().commands();
  // Three lines plus the four commands of the frame. Backdrop, music and fade-in take 0 to 2, so
  // the lines are 3 to 5 and the fade-out is 6.
  ASSERT_EQ(commands.size(), 3u + 4u);
  auto* first = dynamic_cast<const Talk*>(commands[3].get());
  auto* second = dynamic_cast<const Talk*>(commands[4].get());
  auto* third = dynamic_cast<const Talk*>(commands[5].get());
  ASSERT_TRUE(first && second && third);
  EXPECT_EQ(first->Voice(), script->voices[0]);
  EXPECT_FALSE(second->Voice());
  // Only voiced lines use up a voice. The man's line has — in its voice column and takes none, so
  // the third line gets the second voice.
  EXPECT_EQ(third->Voice(), script->voices[1]);
  EXPECT_EQ(first->Talker(), Portrait::笑顔());
  EXPECT_EQ(first->CharacterName().Localize(), "ノエラ");
  EXPECT_EQ(second->CharacterName().Localize(), "");
  EXPECT_EQ(first->Text().Localize(), "やった！");
  EXPECT_EQ(first->CharacterName().Localize(LanguageCode::English), "ノエラ");  // Japanese until the setting says so
}

}  // namespace
}  // namespace Orin::Novels
