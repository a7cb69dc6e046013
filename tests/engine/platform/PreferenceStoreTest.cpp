#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/PreferenceStore.h"
#include "support/TestApp.h"

using namespace Engine;

namespace {

TEST(PreferenceStore, PersistsAcrossInstancesWithPrivateMode) {
  Testing::TempDir dir;
  auto file = dir.path() / "prefs.json";
  {
    PreferenceStore store(file);
    EXPECT_FALSE(store.HasKey("config.json"));
    store.SetString("config.json", "eyJtdXNpYyI6MC41fQ==");
    store.SetString("system.dat", "x");
    store.DeleteKey("system.dat");
  }
  PreferenceStore again(file);
  EXPECT_EQ(again.GetString("config.json"), "eyJtdXNpYyI6MC41fQ==");
  EXPECT_FALSE(again.HasKey("system.dat"));
  EXPECT_EQ(again.GetString("missing", "fallback"), "fallback");
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600);
}

TEST(PreferenceStore, BrokenFileIsMovedAsideAndTheStoreStartsEmpty) {
  for (const char* content : {"{ \"a\": ", "[1,2]", "{\"a\": 5}", "\xff\xfe garbage"}) {
    Testing::TempDir dir;
    auto file = dir.path() / "prefs.json";
    std::ofstream(file) << content;
    LogCapture log;
    PreferenceStore store(file);
    EXPECT_FALSE(store.HasKey("a"));
    ASSERT_EQ(log.Lines().size(), 1u) << content;
    int aside = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path()))
      aside += e.path().filename().string().starts_with("prefs.json.broken-") ? 1 : 0;
    EXPECT_EQ(aside, 1) << "the unreadable file is kept for inspection";
    store.SetString("a", "b");
    EXPECT_EQ(PreferenceStore(file).GetString("a"), "b");
  }
}

// A writer process is killed at random moments; the file must always parse and hold every
// value whose SetString had returned (the child reports each one through a pipe).
TEST(PreferenceStore, SurvivesBeingKilledMidWrite) {
  std::mt19937 rng(1234);
  for (int round = 0; round < 6; ++round) {
    Testing::TempDir dir;
    auto file = dir.path() / "prefs.json";
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      PreferenceStore store(file);
      for (int i = 0; i < 5000; ++i) {
        store.SetString("key" + std::to_string(i), std::string(i % 50 + 1, 'v'));
        if (::write(fds[1], &i, sizeof i) != sizeof i) break;
      }
      ::_exit(0);
    }
    ::close(fds[1]);
    int target = 20 + static_cast<int>(rng() % 400), last = -1, value = 0;
    while (last < target && ::read(fds[0], &value, sizeof value) == sizeof value) last = value;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    while (::read(fds[0], &value, sizeof value) == sizeof value) last = value;
    ::close(fds[0]);

    std::ifstream in(file);
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << "round " << round;
    for (int i = 0; i <= last; ++i) ASSERT_TRUE(j.contains("key" + std::to_string(i))) << i << " of " << last;
  }
}

// A data folder that cannot be written: the change reaches the caller as an error, stays in
// memory, and the next write once the folder can be written again stores it with the rest;
// what was stored before stays on disk as it was.
TEST(PreferenceStore, AFailedWriteThrowsKeepsTheValuesAndTheNextWriteStoresThem) {
  Testing::TempDir dir;
  auto file = dir.path() / "prefs.json";
  PreferenceStore store(file);
  store.SetString("config.json", "before");
  {
    Testing::UnwritableFolder locked(dir.path());
    if (!locked.ok()) GTEST_SKIP() << "cannot make a folder unwritable here";
    EXPECT_THROW(store.SetString("system.dat", "progress"), std::system_error);
    EXPECT_THROW(store.Save(), std::system_error);
    EXPECT_EQ(store.GetString("system.dat"), "progress");
    EXPECT_EQ(PreferenceStore(file).GetString("config.json"), "before");
    EXPECT_FALSE(PreferenceStore(file).HasKey("system.dat"));
  }
  store.Save();
  PreferenceStore again(file);
  EXPECT_EQ(again.GetString("config.json"), "before");
  EXPECT_EQ(again.GetString("system.dat"), "progress");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no temporary file is left";
}

TEST(Platform, LanguagesInThePlatformNumbering) {
  struct Case {
    const char* language;
    const char* country;
    SystemLanguage expected;
  };
  const Case cases[] = {
      {"ja", "JP", SystemLanguage::Japanese},           {"en", "US", SystemLanguage::English},
      {"zh", "CN", SystemLanguage::ChineseSimplified},  {"zh", "TW", SystemLanguage::ChineseTraditional},
      {"zh-Hant", "", SystemLanguage::ChineseTraditional}, {"zh_HK", "", SystemLanguage::ChineseTraditional},
      {"zh", "", SystemLanguage::ChineseSimplified},    {"xx", "", SystemLanguage::Unknown},
  };
  for (auto& c : cases) EXPECT_EQ(Application::LanguageFromLocale(c.language, c.country), c.expected) << c.language;
  EXPECT_EQ(static_cast<int>(SystemLanguage::English), 10);
  EXPECT_EQ(static_cast<int>(SystemLanguage::Japanese), 22);
  EXPECT_EQ(static_cast<int>(SystemLanguage::ChineseSimplified), 40);
  EXPECT_EQ(static_cast<int>(SystemLanguage::ChineseTraditional), 41);
  EXPECT_FALSE(Application::version().empty());
  EXPECT_FALSE(Application::buildGUID().empty());
}

}  // namespace
