#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <algorithm>
#include <functional>
#include <random>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/core/App.h"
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
  // The mask drops the file-type bits, leaving read and write for the owner and nothing for anyone
  // else.
  EXPECT_EQ(st.st_mode & 0777, 0600);
}

TEST(PreferenceStore, BrokenFileIsMovedAsideAndTheStoreStartsEmpty) {
  for (const char* content : {"{ \"a\": ", "[1,2]", "\xff\xfe garbage"}) {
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
  // A fixed seed gives the same kill targets on each run, though the exact moment still depends on
  // scheduling.
  std::mt19937 rng(1234);
  for (int round = 0; round < 6; ++round) {
    Testing::TempDir dir;
    auto file = dir.path() / "prefs.json";
    // The parent closes its copy of the write end after the fork; otherwise the final drain would
    // never reach end of file.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      PreferenceStore store(file);
      for (int i = 0; i < 5000; ++i) {
        // Lengths run from 1 to 50 and start over: i = 49 gives 50 characters, i = 50 gives 1.
        store.SetString("key" + std::to_string(i), std::string(i % 50 + 1, 'v'));
        // Sent only after SetString has returned, so a number in the pipe vouches for its key.
        if (::write(fds[1], &i, sizeof i) != sizeof i) break;
      }
      ::_exit(0);
    }
    ::close(fds[1]);
    // Kills after 20 to 419 reported writes, well short of the 5000. Reports still in the pipe are
    // read after the kill and raise `last`.
    int target = 20 + static_cast<int>(rng() % 400), last = -1, value = 0;
    while (last < target && ::read(fds[0], &value, sizeof value) == sizeof value) last = value;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    while (::read(fds[0], &value, sizeof value) == sizeof value) last = value;
    ::close(fds[0]);

    std::ifstream in(file);
    // With exceptions off, a parse failure gives a discarded value that the next line can report
    // with its round.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << "round " << round;
    // Keys beyond `last` are not checked: a write may have finished without its report getting
    // out.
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

// A data file that cannot be read at all is not a broken one: the game starts on defaults,
// says so once, and neither moves it nor writes over it. A FIFO must not hang the start.
TEST(PreferenceStore, AFileThatCannotBeReadIsLeftAloneAndTheGameRunsOnDefaults) {
  struct Case {
    const char* name;
    std::function<bool(const std::filesystem::path&)> make;  // false: cannot be made here
    std::function<bool(const std::filesystem::path&)> untouched;
  };
  const Case cases[] = {
      {"no read permission",
       [](const std::filesystem::path& f) {
         std::ofstream(f) << R"({"system.dat":"cleared"})";
         ::chmod(f.c_str(), 0200);
         return ::geteuid() != 0;  // permissions do not stop root
       },
       [](const std::filesystem::path& f) {
         ::chmod(f.c_str(), 0600);
         std::ifstream in(f);
         return std::string(std::istreambuf_iterator<char>(in), {}) == R"({"system.dat":"cleared"})";
       }},
      {"a FIFO", [](const std::filesystem::path& f) { return ::mkfifo(f.c_str(), 0600) == 0; },
       [](const std::filesystem::path& f) { return std::filesystem::is_fifo(f); }},
      {"a folder",
       [](const std::filesystem::path& f) {
         return std::filesystem::create_directory(f) && static_cast<bool>(std::ofstream(f / "inside"));
       },
       [](const std::filesystem::path& f) { return std::filesystem::is_directory(f) && std::filesystem::exists(f / "inside"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Testing::TempDir dir;
    const auto file = dir.path() / "prefs.json";
    if (!c.make(file)) continue;
    {
      LogCapture log;
      AppOptions options;
      options.dataDirectory = dir.path();
      Testing::TestApp app(options);
      ASSERT_EQ(log.Lines().size(), 1u);
      EXPECT_NE(log.Texts()[0].find("starting with defaults, and it will not be written"), std::string::npos)
          << log.Texts()[0];
      EXPECT_FALSE(app->prefs().canWrite());
      EXPECT_FALSE(PlayerPrefs::HasKey("system.dat"));
      EXPECT_THROW(PlayerPrefs::SetString("config.json", "x"), std::system_error);
      EXPECT_EQ(PlayerPrefs::GetString("config.json"), "x") << "the game goes on with it in memory";
      app->RunFrames(3);
    }
    EXPECT_TRUE(c.untouched(file));
    int others = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path())) others += e.path() != file && e.path().filename() != ".lock";
    EXPECT_EQ(others, 0) << "nothing moved aside, nothing written beside it";
  }
}

// One value of the wrong kind costs that value, not the file's others.
TEST(PreferenceStore, OneBadValueCostsOnlyThatValue) {
  Testing::TempDir dir;
  const auto file = dir.path() / "prefs.json";
  std::ofstream(file) << R"({"config.json":"music","bad":5,"list":[1],"system.dat":"cleared"})";
  LogCapture log;
  PreferenceStore store(file);
  EXPECT_EQ(store.GetString("config.json"), "music");
  EXPECT_EQ(store.GetString("system.dat"), "cleared");
  EXPECT_FALSE(store.HasKey("bad") || store.HasKey("list"));
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                             "preference file prefs.json: the value of bad is not a string; left out",
                             "preference file prefs.json: the value of list is not a string; left out"}));
  store.SetString("config.json", "quiet");
  PreferenceStore again(file);
  EXPECT_EQ(again.GetString("system.dat"), "cleared");
  EXPECT_EQ(again.GetString("config.json"), "quiet");
}

// A save killed between its temporary file and the rename leaves the file behind; the next
// start takes them away and leaves everything else.
TEST(PreferenceStore, LeftoverTemporaryFilesOfAKilledSaveGoAtTheStart) {
  Testing::TempDir dir;
  for (const char* name : {"prefs.json.tmp123", "prefs.json.tmp99999", "orin.log", "prefs.json.broken-1"})
    std::ofstream(dir.path() / name) << "x";
  PreferenceStore store(dir.path() / "prefs.json");
  std::vector<std::string> left;
  for (auto& e : std::filesystem::directory_iterator(dir.path())) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"orin.log", "prefs.json.broken-1"}));
}

// Broken text that cannot be moved aside (a read-only folder) stays, and the log says so.
TEST(PreferenceStore, ABrokenFileThatCannotBeMovedIsLeftAndTheLogSaysWhatHappened) {
  Testing::TempDir dir;
  const auto file = dir.path() / "prefs.json";
  std::ofstream(file) << "{ broken";
  Testing::UnwritableFolder locked(dir.path());
  if (!locked.ok()) GTEST_SKIP() << "cannot make a folder unwritable here";
  LogCapture log;
  PreferenceStore store(file);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Texts()[0].find("could not be moved aside"), std::string::npos) << log.Texts()[0];
  EXPECT_EQ(log.Texts()[0].find("moved aside to"), std::string::npos);
  EXPECT_FALSE(store.canWrite());
  EXPECT_TRUE(std::filesystem::exists(file));
}

// Two stores on one file, the second loaded before the first wrote (two games started side
// by side, as once happened): the second's save keeps the first's entry.
TEST(PreferenceStore, ASaveFromAStaleCopyKeepsWhatWasWrittenMeanwhile) {
  Testing::TempDir dir;
  const auto file = dir.path() / "prefs.json";
  PreferenceStore first(file), second(file);
  first.SetString("system.dat", "chapter 1 cleared");
  second.SetString("config.json", "music 0.5");
  second.DeleteKey("missing");
  PreferenceStore disk(file);
  EXPECT_EQ(disk.GetString("system.dat"), "chapter 1 cleared");
  EXPECT_EQ(disk.GetString("config.json"), "music 0.5");
  first.DeleteKey("system.dat");
  second.SetString("config.json", "music 0.6");
  EXPECT_FALSE(PreferenceStore(file).HasKey("system.dat")) << "a deletion made elsewhere stays deleted";
}

// One game per data folder. The first game is a process of its own; a second one on the
// folder sees it, reads the stored data and writes nothing; once the first is killed the
// folder is free again.
TEST(DataFolder, ASecondGameIsRefusedAndWritesNothingUntilTheFirstHasGone) {
  Testing::TempDir dir;
  int ready[2], done[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  const pid_t first = ::fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    Log::SetConsole(false);
    AppOptions options;
    options.headless = options.manualClock = true;
    options.dataDirectory = dir.path();
    options.logToFile = false;
    options.workerThreads = 1;
    App app(options);
    PlayerPrefs::SetString("system.dat", "chapter 1 cleared");
    char c = app.prefs().folderInUse() ? 'n' : 'y';
    if (::write(ready[1], &c, 1) != 1) ::_exit(3);
    if (::read(done[0], &c, 1) < 0) ::_exit(4);  // until killed
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  EXPECT_EQ(c, 'y') << "the first game has the folder";
  {
    LogCapture log;
    AppOptions options;
    options.dataDirectory = dir.path();
    Testing::TestApp second(options);
    EXPECT_TRUE(second->prefs().folderInUse());
    EXPECT_TRUE(log.Contains("another game is running on the data folder " + dir.path().string() +
                             "; this one will not write to it"));
    EXPECT_EQ(PlayerPrefs::GetString("system.dat"), "chapter 1 cleared") << "it reads what is stored";
    EXPECT_THROW(PlayerPrefs::SetString("system.dat", "nothing cleared"), std::system_error);
  }
  EXPECT_EQ(PreferenceStore(dir.path() / "prefs.json").GetString("system.dat"), "chapter 1 cleared");
  ::kill(first, SIGKILL);
  int status = 0;
  ::waitpid(first, &status, 0);
  AppOptions options;
  options.dataDirectory = dir.path();
  Testing::TestApp after(options);
  EXPECT_FALSE(after->prefs().folderInUse()) << "a killed game leaves no lock behind";
  EXPECT_NO_THROW(PlayerPrefs::SetString("config.json", "x"));
}

TEST(Platform, LanguagesInThePlatformNumbering) {
  struct Case {
    const char* language;
    const char* country;
    SystemLanguage expected;
  };
  // The country settles Chinese when the tag is bare, but a script or region inside the tag works
  // with an empty country, after a hyphen or an underscore. With neither, Chinese is taken as
  // simplified.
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
