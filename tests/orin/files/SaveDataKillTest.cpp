// Progress survives the game being killed at any moment: a child process clears chapters and
// sets flags, saving after each, and reports every save that returned; the parent kills it
// at a random moment, then reads "system.dat" back and finds every reported flag.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <random>
#include <set>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/App.h"
#include "orin/files/Dictionary.h"
#include "orin/files/FileFactory.h"
#include "orin/files/Prefs.h"
#include "orin/files/SaveData.h"
#include "support/TestApp.h"

namespace Orin::Files {
namespace {

std::string FlagKey(std::int32_t n) { return "flag" + std::to_string(n); }

// The child: never returns. Flag n is saved, then n is written to the pipe.
[[noreturn]] void SaveUntilKilled(const std::filesystem::path& dir, std::int32_t first, int out) {
  Engine::Log::SetConsole(false);
  Engine::AppOptions options;
  options.headless = true;
  options.manualClock = true;
  options.dataDirectory = dir;
  options.logToFile = false;
  options.workerThreads = 1;
  Engine::App app(options);
  Prefs::Unload();
  // Incompressible ballast makes each write long enough for kills to land inside it.
  std::mt19937 random(static_cast<unsigned>(first));
  std::string ballast(24 << 10, ' ');
  for (char& c : ballast) c = static_cast<char>('a' + random() % 26);
  Prefs::SetString("ballast", ballast);
  for (std::int32_t n = first;; ++n) {
    switch (n % 4) {
      case 0: SaveData::SetChapter1Cleared(true); break;
      case 1: SaveData::SetChapter2Cleared(true); break;
      case 2: SaveData::SetChapter3Cleared(true); break;
      default: break;
    }
    Prefs::SetBool(FlagKey(n), true);
    Prefs::Save();
    if (::write(out, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) ::_exit(3);
  }
}

TEST(SaveDataKill, EveryReturnedSaveSurvivesAKill) {
  Testing::TempDir dir;
  std::random_device device;
  const unsigned seed = device();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);

  std::set<std::int32_t> returned;
  std::int32_t next = 0;
  for (int round = 0; round < 20; ++round) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      SaveUntilKilled(dir.path(), next, pipeFds[1]);
    }
    ::close(pipeFds[1]);
    // Kill after a random number of returned saves, somewhere inside the next one.
    const int killAfter = std::uniform_int_distribution<int>(0, 5)(random);
    std::int32_t n;
    for (int seen = 0; seen < killAfter && ::read(pipeFds[0], &n, sizeof n) == sizeof n; ++seen) returned.insert(n);
    // ...and at a random point of it: a short spin, since a kill is a moment in real time.
    const int spin = std::uniform_int_distribution<int>(0, 400000)(random);
    std::atomic<int> spun{0};
    while (spun.fetch_add(1, std::memory_order_relaxed) < spin) {
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Reports written before the kill landed are returned saves too.
    while (::read(pipeFds[0], &n, sizeof n) == sizeof n) returned.insert(n);
    ::close(pipeFds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << status;
    next = returned.empty() ? next + 1 : *returned.rbegin() + 1;

    Engine::LogCapture log;
    Engine::AppOptions options;
    options.dataDirectory = dir.path();
    Testing::TestApp reader(options);
    LoadResult<Dictionary> stored = FileFactory::Instance()->Load<Dictionary>(Prefs::Filename);
    if (returned.empty()) continue;
    ASSERT_TRUE(stored.Succeeded()) << "round " << round;
    ASSERT_TRUE(stored.value());
    for (std::int32_t flag : returned) {
      ASSERT_TRUE(stored.value()->ContainsKey(FlagKey(flag))) << FlagKey(flag);
    }
    const char* chapterKeys[] = {SaveData::Key::Chapter1Cleared, SaveData::Key::Chapter2Cleared,
                                 SaveData::Key::Chapter3Cleared};
    for (std::int32_t flag : returned) {
      if (flag % 4 == 3) continue;
      ASSERT_TRUE(stored.value()->ContainsKey(chapterKeys[flag % 4])) << chapterKeys[flag % 4];
    }
    for (const std::string& line : log.Texts()) ADD_FAILURE() << "unexpected log line: " << line;
  }
  EXPECT_GT(returned.size(), 10u);
}

}  // namespace
}  // namespace Orin::Files
