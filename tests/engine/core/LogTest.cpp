#include <gtest/gtest.h>

#include <thread>

#include "engine/base/Log.h"

using namespace Engine;

TEST(Log, CaptureSeesExactLinesAndLevelsFromAnyThread) {
  LogCapture capture;
  Log::Info("saved config.json");
  Log::Warning("new prefs");
  // Joined at once, so this line is sure to come third and the indexes below hold.
  std::thread([] { Log::Error("system.dat broken"); }).join();
  Log::Exception(std::runtime_error("bad"));
  auto lines = capture.Lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].text, "saved config.json");
  EXPECT_EQ(lines[0].level, LogLevel::Info);
  EXPECT_EQ(lines[1].level, LogLevel::Warning);
  EXPECT_EQ(lines[2].text, "system.dat broken");
  EXPECT_EQ(lines[3].level, LogLevel::Exception);
  EXPECT_TRUE(capture.Contains("new prefs"));
  capture.Clear();
  EXPECT_TRUE(capture.Lines().empty());
}

// A broken file quoted in an error (a 200 MB data file was once) makes a line that is cut,
// never inside a character, with its full size noted.
TEST(Log, LongLinesAreCutAtACharacterWithTheirSize) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const std::string kana = "ノ";  // three bytes
  std::string longKana;
  while (longKana.size() < 1000) longKana += kana;
  const Case cases[] = {
      {std::string(400, 'a'), std::string(400, 'a')},
      {std::string(401, 'a'), std::string(300, 'a') + "... (401 bytes in all)"},
      {std::string(200 << 20, '{'), std::string(300, '{') + "... (209715200 bytes in all)"},
      {"a" + longKana, ("a" + longKana).substr(0, 298) + "... (1003 bytes in all)"},  // 300 is inside a kana
  };
  for (const auto& c : cases) {
    LogCapture capture;
    Log::Error(c.text);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].text, c.expected);
  }
}
