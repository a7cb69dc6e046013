/*
 * Puts values into SaveDataFile from its possible sources, the stored entry, the factory and the
 * caller, and checks which one wins. Entries are usually written through one SaveDataFile and read
 * through another of the same name, so the tests see what reached the store and not what an object
 * still holds. The asynchronous test runs its TestApp until the load has completed.
 */
#include "orin/files/SaveDataFile.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "orin/files/Dictionary.h"
#include "orin/files/FileFactory.h"
#include "support/TestApp.h"

namespace Orin::Files {
namespace {

using State = LoadResult<>::State;

struct Score {
  std::int32_t best = 0;
  std::string name;
  static auto JsonFields() { return std::tuple{JsonField("best", &Score::best), JsonField("name", &Score::name)}; }
};

TEST(SaveDataFile, LoadsOnceFallsBackToTheFactoryAndSaves) {
  Testing::TestApp app;
  int made = 0;
  SaveDataFile<Score> file("score.json", FileFactory::JsonTextIO(), [&] {
    ++made;
    return Score{5, "new"};
  });
  // The capture can start after the constructor because the first Value() is what loads and logs.
  Engine::LogCapture log;
  EXPECT_EQ(file.Value().best, 5);
  EXPECT_EQ(file.State(), State::NotFound);
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"load score.json sync. NotFound"}));
  EXPECT_EQ(file.Value().name, "new");  // held: no second load, no second factory call
  EXPECT_EQ(made, 1);
  EXPECT_EQ(log.Texts().size(), 1u);

  file.SetValue(Score{9, "ann"});
  file.Save();
  // This factory would give best 0, so a 9 can only come from the stored entry.
  SaveDataFile<Score> again("score.json", FileFactory::JsonTextIO(), [] { return Score{}; });
  EXPECT_EQ(again.Value().best, 9);
  EXPECT_EQ(again.State(), State::Succeeded);
}

TEST(SaveDataFile, WithoutFactoryAFailedLoadHoldsNothingAndLoadsAgain) {
  Testing::TestApp app;
  // With an empty Factory a failed load leaves nothing to hold: Value() gives a default Score and
  // the next call loads again. The three calls meet no entry, unreadable text and a good entry,
  // giving 0, 0 and 3.
  SaveDataFile<Score> file("score.json", FileFactory::JsonTextIO(), SaveDataFile<Score>::Factory());
  EXPECT_EQ(file.Value().best, 0);
  Engine::PlayerPrefs::SetString("score.json", "not Base64 *");
  EXPECT_EQ(file.Value().best, 0);
  EXPECT_EQ(file.State(), State::Error);
  SaveDataFile<Score>("score.json", FileFactory::JsonTextIO(), Score{3, "x"}).Save();
  EXPECT_EQ(file.Value().best, 3);
}

TEST(SaveDataFile, AValueSetDuringAnAsynchronousLoadWins) {
  Testing::TestApp app;
  SaveDataFile<Score>("score.json", FileFactory::JsonTextIO(), Score{1, "stored"}).Save();
  SaveDataFile<Score> file("score.json", FileFactory::JsonTextIO(), [] { return Score{}; });
  auto task = file.LoadAsync();
  // The load must still be pending here, or SetValue would not overlap with it.
  ASSERT_FALSE(task.IsCompleted());
  file.SetValue(Score{2, "set"});
  app->RunUntil([&] { return task.IsCompleted(); });
  EXPECT_EQ(task.Result().name, "set");
  EXPECT_EQ(file.State(), State::Succeeded);  // untouched by the dropped load

  // SetValue alone writes nothing, so another file of the same name still loads the stored Score.
  SaveDataFile<Score> other("score.json", FileFactory::JsonTextIO(), [] { return Score{}; });
  auto load = other.LoadAsync();
  app->RunUntil([&] { return load.IsCompleted(); });
  EXPECT_EQ(load.Result().name, "stored");
}

}  // namespace
}  // namespace Orin::Files
