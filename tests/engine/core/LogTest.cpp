/*
 * Logs at four levels while a LogCapture is active and checks the text, level and order of what it
 * recorded, including a line written from another thread.
 */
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
