/*
 * Checks the progress values that Prefs keeps in memory against the "system.dat" entry behind
 * them. The first use loads the entry, getters convert the type they find, and Prefs setters
 * change memory only until Prefs::Save, while SaveData's chapter setters save by themselves. That
 * memory is static and can outlive a test's app, so Unload is what makes the next access read the
 * store again. An unreadable entry is copied aside before it can be overwritten.
 */
#include "orin/files/Prefs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "orin/files/Base64.h"
#include "orin/files/BrokenEntry.h"
#include "orin/files/CryptUtil.h"
#include "orin/files/FileFactory.h"
#include "orin/files/JsonResolver.h"
#include "orin/files/SaveData.h"
#include "support/TestApp.h"

namespace Orin::Files {
namespace {

// "system.dat" as the store holds it, opened with the game's own key, as compact JSON text.
std::string StoredJson() {
  // Reads the store and not Prefs, so it shows what was really saved. Decrypt also undoes the
  // compression, which is why its result is already the JSON text.
  Bytes sealed = Base64::Decode(Engine::PlayerPrefs::GetString(Prefs::Filename));
  return ToText(CryptUtil::Decrypt(sealed, FileFactory::cryptKey, ToBytes(FileFactory::cryptIV), FileFactory::Iterations));
}

// Writes an earlier run's progress straight through the pipeline.
void StoreEarlierRun(const Dictionary& values) {
  FileFactory::Instance()->Save(Prefs::Filename, values);
  // Without this, Prefs could go on answering from memory and miss the values just stored.
  Prefs::Unload();
}

class PrefsTest : public ::testing::Test {
 protected:
  Testing::TestApp app;
};

TEST_F(PrefsTest, FreshInstallOpensEverythingAndStoresNothing) {
  EXPECT_TRUE(SaveData::Chapter1Unlocked() && SaveData::Chapter2Unlocked() && SaveData::Chapter3Unlocked());
  EXPECT_TRUE(SaveData::Chapter1Cleared() && SaveData::Chapter2Cleared() && SaveData::Chapter3Cleared());
  EXPECT_TRUE(SaveData::AllCleared());
  EXPECT_FALSE(Engine::PlayerPrefs::HasKey(Prefs::Filename));

  // The single load line expected below falls inside this capture, so the chapter getters above
  // have answered without loading the store.
  Engine::LogCapture log;
  EXPECT_TRUE(Prefs::GetBool("missing", true));
  EXPECT_EQ(Prefs::GetInt("missing"), 0);
  EXPECT_EQ(Prefs::GetFloat("missing"), 0.0f);
  EXPECT_EQ(Prefs::GetString("missing"), std::nullopt);
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"load system.dat sync"}));  // read once, nothing else said
}

TEST_F(PrefsTest, ClearingAChapterWritesItsKeyAtOnce) {
  Engine::LogCapture log;
  // Chapter n is kept under the key 2n, so chapter 2 gives "4". The JSON follows the order in
  // which keys were first set, and false is stored as a value, not as a missing key.
  SaveData::SetChapter2Cleared(true);
  EXPECT_EQ(StoredJson(), R"({"4":true})");
  EXPECT_TRUE(log.Contains("saved system.dat"));
  SaveData::SetChapter1Cleared(true);
  SaveData::SetChapter3Cleared(false);
  EXPECT_EQ(StoredJson(), R"({"4":true,"2":true,"6":false})");
}

TEST_F(PrefsTest, ValuesSetInThisRunReadBackAsDoublesAfterAReload) {
  Prefs::SetFloat("f", 0.25f);
  Prefs::SetInt("i", 3);
  Prefs::SetString("s", "7");
  Prefs::SetBool("b", true);
  Prefs::Save();
  Prefs::Unload();

  // Loads past Prefs, because its getters convert and would hide that the int32 3 has become a
  // double.
  LoadResult<Dictionary> raw = FileFactory::Instance()->Load<Dictionary>(Prefs::Filename);
  ASSERT_TRUE(raw.Succeeded());
  EXPECT_EQ(raw.value()->Find("i")->kind(), Value::Kind::Double);
  EXPECT_EQ(raw.value()->Find("f")->kind(), Value::Kind::Double);

  EXPECT_EQ(Prefs::GetInt("i"), 3);
  EXPECT_EQ(Prefs::GetFloat("f"), 0.25f);
  EXPECT_EQ(Prefs::GetString("s"), "7");
  EXPECT_TRUE(Prefs::GetBool("b", false));
  EXPECT_EQ(Prefs::GetString("i"), "3");
  EXPECT_EQ(Prefs::GetInt("s"), 7);
  EXPECT_TRUE(Prefs::GetBool("i", false));
}

TEST_F(PrefsTest, EveryGetterConvertsWhatAnEarlierRunStored) {
  StoreEarlierRun(Dictionary{{"half", 2.5},    {"oddHalf", 3.5},   {"minusHalf", -2.5}, {"near", 2.6},
                             {"zero", 0.0},    {"tenth", 0.1},     {"yes", "True"},     {"no", " fAlSe "},
                             {"word", "maybe"}, {"intText", "-12"}, {"floatText", "0.5"}, {"huge", 1e20},
                             {"null", nullptr}, {"list", ValueList{Value(1.0)}}, {"flag", true}});
  struct Case {
    const char* key;
    std::int32_t asInt;
    float asFloat;
    bool asBool;  // with the default true
    const char* asString;
  };
  // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2. 1e20 does not fit
  // an int32 and "0.5" is not integer text, so both give 0. Bool text ignores case and outer
  // spaces; "maybe" and the list fall back to the default true, while null reads as false despite
  // it.
  const std::vector<Case> cases = {
      {"half", 2, 2.5f, true, "2.5"},
      {"oddHalf", 4, 3.5f, true, "3.5"},
      {"minusHalf", -2, -2.5f, true, "-2.5"},
      {"near", 3, 2.6f, true, "2.6"},
      {"zero", 0, 0.0f, false, "0"},
      {"tenth", 0, 0.1f, true, "0.1"},
      {"yes", 0, 0.0f, true, "True"},
      {"no", 0, 0.0f, false, " fAlSe "},
      {"word", 0, 0.0f, true, "maybe"},
      {"intText", -12, -12.0f, true, "-12"},
      {"floatText", 0, 0.5f, true, "0.5"},
      {"huge", 0, 1e20f, true, "1e+20"},
      {"null", 0, 0.0f, false, ""},
      {"list", 0, 0.0f, true, "[1]"},
      {"flag", 1, 1.0f, true, "True"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_TRUE(Prefs::HasKey(c.key));
    EXPECT_EQ(Prefs::GetInt(c.key), c.asInt);
    EXPECT_EQ(Prefs::GetFloat(c.key), c.asFloat);
    EXPECT_EQ(Prefs::GetBool(c.key, true), c.asBool);
    EXPECT_EQ(Prefs::GetString(c.key), c.asString);
  }
  // What cannot be converted says so and gives the fallback rather than ending the game.
  Engine::LogCapture log;
  EXPECT_EQ(Prefs::GetInt("word"), 0);
  EXPECT_TRUE(log.Contains("system.dat: the string under word is not a 32-bit integer"));
}

TEST_F(PrefsTest, SettersReplaceAValueOfAnyType) {
  Prefs::SetString("k", "text");
  Prefs::SetInt("k", 3);
  EXPECT_EQ(Prefs::GetString("k"), "3");
  Prefs::SetBool("k", false);
  EXPECT_EQ(Prefs::GetInt("k"), 0);
  EXPECT_FALSE(Engine::PlayerPrefs::HasKey(Prefs::Filename));  // setters do not save
}

TEST_F(PrefsTest, LoadAsyncReportsWhatItFoundAndYieldsToASynchronousFirstUse) {
  {
    Engine::LogCapture log;
    auto task = Prefs::LoadAsync();
    app->RunUntil([&] { return task.IsCompleted(); });
    EXPECT_TRUE(log.Contains("new prefs"));
  }
  StoreEarlierRun(Dictionary{{"2", true}});
  {
    Engine::LogCapture log;
    auto task = Prefs::LoadAsync();
    app->RunUntil([&] { return task.IsCompleted(); });
    EXPECT_TRUE(log.Contains("loaded system.dat"));
    EXPECT_TRUE(Prefs::GetBool("2", false));
  }
  // Forgets the loaded values, so that LoadAsync has to read the store again and a synchronous use
  // can overtake it.
  Prefs::Unload();
  auto task = Prefs::LoadAsync();
  ASSERT_FALSE(task.IsCompleted());  // deserialising on a worker
  Prefs::SetBool("late", true);      // a synchronous first use meanwhile
  app->RunUntil([&] { return task.IsCompleted(); });
  // "late" was never saved, so it would be gone had the asynchronous result replaced the memory;
  // "2" comes from the synchronous load.
  EXPECT_TRUE(Prefs::GetBool("late", false));  // the asynchronous result was dropped
  EXPECT_TRUE(Prefs::GetBool("2", false));
}

TEST(PrefsBroken, ABrokenStoreGivesEmptyProgressAndIsKeptBeforeItIsOverwritten) {
  Prefs::Unload();
  const std::string goodText =
      Base64::Encode(FileFactory::Instance()->SerialzieResolver().SerializeValue(Value(Dictionary{{"2", true}})));
  auto sealWith = [](const std::string& password, const Value& v) {
    return Base64::Encode(JsonResolver(password, ToBytes(FileFactory::cryptIV), FileFactory::Iterations).SerializeValue(v));
  };
  // Picks the second text if the game's key equals the first, so the two keys differ whatever
  // cryptKey holds.
  const std::string otherKey = FileFactory::cryptKey == "0123456789abcdef" ? "fedcba9876543210" : "0123456789abcdef";
  struct Case {
    const char* name;
    std::string text;
  };
  // Dividing by 4 and multiplying again keeps the truncated length a multiple of 4: 108 characters
  // would give 54, then 52. The text is thus still valid Base64 and fails only in a later stage.
  const std::vector<Case> cases = {
      {"empty", ""},
      {"not Base64", "this is *not* Base64!"},
      {"wrong key", sealWith(otherKey, Value(Dictionary{{"2", true}}))},
      {"truncated", goodText.substr(0, goodText.size() / 2 / 4 * 4)},
      {"JSON of the wrong shape", sealWith(FileFactory::cryptKey, Value(ValueList{Value(true)}))},
      {"a bare string", sealWith(FileFactory::cryptKey, Value("2"))},
      {"huge", std::string(8 << 20, 'Q')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Testing::TestApp fresh;
    // Needed for each case: the static memory would otherwise still hold the last case's progress,
    // and the text set below would not be read.
    Prefs::Unload();
    Engine::PlayerPrefs::SetString(Prefs::Filename, c.text);
    Engine::LogCapture log;
    EXPECT_FALSE(Prefs::GetBool(SaveData::Key::Chapter1Cleared, false));
    EXPECT_FALSE(Prefs::HasKey(SaveData::Key::Chapter1Cleared));
    EXPECT_TRUE(log.Contains("kept the unreadable system.dat as system.dat.broken"));
    EXPECT_EQ(Engine::PlayerPrefs::GetString(BrokenEntry::KeyOf(Prefs::Filename)), c.text);

    // Replaces the damaged entry with new progress; the copy made during the load must still hold
    // the old text afterwards.
    SaveData::SetChapter3Cleared(true);
    EXPECT_EQ(StoredJson(), R"({"6":true})");
    EXPECT_EQ(Engine::PlayerPrefs::GetString(BrokenEntry::KeyOf(Prefs::Filename)), c.text);
  }
  // Leaves no progress from the last case in memory for a later test.
  Prefs::Unload();
}

}  // namespace
}  // namespace Orin::Files
