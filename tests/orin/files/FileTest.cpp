/*
 * Follows a named entry between an object and the preference store. On the encrypted pipeline a
 * save writes JSON, compresses, encrypts and Base64-encodes it; a load undoes these steps in
 * reverse, and the stage that fails decides the state and the log lines. The parameterised tests
 * run once through Load and once through LoadAsync, so both must behave alike. The later ones use
 * the plain pipeline and a probe resolver to check where serialisation runs and when its result
 * reaches the store.
 */
#include "orin/files/File.h"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <thread>

#include "engine/base/Log.h"
#include "engine/core/App.h"
#include "engine/platform/PreferenceStore.h"
#include "orin/files/Base64.h"
#include "orin/files/CryptUtil.h"
#include "orin/files/Dictionary.h"
#include "orin/files/FileExceptions.h"
#include "orin/files/FileFactory.h"
#include "orin/files/JsonText.h"
#include "orin/files/PrefsResolver.h"
#include "support/TestApp.h"
#include "support/Threads.h"

namespace Orin::Files {
namespace {

using State = LoadResult<>::State;

// The encrypted store's stages, one at a time, under the game's own key: lets a test build
// stored text that is broken at exactly one stage.
Bytes Seal(const Bytes& plain) {
  // The bytes go in as they are, without compression, so a test can put damaged or missing DEFLATE
  // data behind a correct encryption. Key, IV and iteration count have to match the pipeline's, or
  // such a case would fail at decryption instead of at its own stage.
  return CryptUtil::CreateRijndael(FileFactory::cryptKey, ToBytes(FileFactory::cryptIV), 1000)
      ->CreateEncryptor()
      .TransformFinalBlock(plain);
}
std::string Stored(const Bytes& bytes) { return Base64::Encode(bytes); }
std::string SealedJson(const std::string& json) { return Stored(Seal(CryptUtil::Compress(ToBytes(json)))); }

// Undoes Base64 only, so it suits entries from the plain pipeline or ProbeResolver; an encrypted
// entry would come out as ciphertext.
std::string DecodeStored(const std::string& key) {
  return ToText(Base64::Decode(Engine::PlayerPrefs::GetString(key)));
}

class FileTest : public ::testing::TestWithParam<bool> {
 protected:
  // Loads through the synchronous or the asynchronous path, as the test's parameter says.
  template <class T>
  LoadResult<T> LoadVia(const File& file, const std::string& name) {
    if (!GetParam()) return file.Load<T>(name);
    auto task = file.LoadAsync<T>(name);
    // The app has to be run here, because the load is finished on the main thread. EXPECT is used
    // since gtest's ASSERT macros need a function that returns void.
    EXPECT_TRUE(app->RunUntil([&] { return task.IsCompleted(); }, 1000));
    return task.Result();
  }

  Testing::TestApp app;
};

TEST_P(FileTest, SavesAndLoadsTheProgressDictionary) {
  auto file = FileFactory::Instance();
  Bytes stored = file->Save<Dictionary>("system.dat", Dictionary{{"2", true}});
  std::string text = Engine::PlayerPrefs::GetString("system.dat");
  EXPECT_EQ(text, Base64::Encode(stored));
  // The cipher works in 16-byte blocks. Zero is a multiple of 16 as well, so the next check is
  // needed to rule out an empty result.
  EXPECT_EQ(Base64::Decode(text).size() % 16, 0u);
  EXPECT_FALSE(Base64::Decode(text).empty());

  auto result = LoadVia<Dictionary>(*file, "system.dat");
  ASSERT_TRUE(result.Succeeded());
  ASSERT_TRUE(result.value().has_value());
  EXPECT_EQ(*result.value(), (Dictionary{{"2", true}}));
  EXPECT_EQ(result.exception(), nullptr);
}

TEST_P(FileTest, ReadsBackNumbersAsDoubles) {
  auto file = FileFactory::Instance();
  // JSON has a single number type, so the int32 3 comes back as the double 3.0. 0.5 is exact in
  // binary, so the float and the double compare equal.
  file->Save<Dictionary>("system.dat", Dictionary{{"i", std::int32_t{3}}, {"f", 0.5f}, {"s", "x"}, {"n", nullptr}});
  auto result = LoadVia<Dictionary>(*file, "system.dat");
  ASSERT_TRUE(result.Succeeded());
  EXPECT_EQ(*result.value(), (Dictionary{{"i", 3.0}, {"f", 0.5}, {"s", "x"}, {"n", nullptr}}));
}

TEST_P(FileTest, AMissingEntryIsNotFoundAndSilent) {
  Engine::LogCapture log;
  auto result = LoadVia<Dictionary>(*FileFactory::Instance(), "system.dat");
  EXPECT_EQ(result.state(), State::NotFound);
  EXPECT_FALSE(result.value().has_value());
  EXPECT_EQ(result.exception(), nullptr);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_P(FileTest, AStoredNullSucceedsWithNoObject) {
  // Succeeded does not promise an object: JSON null loads without error yet leaves value() empty,
  // so a caller has to check both.
  Engine::PlayerPrefs::SetString("system.dat", SealedJson("null"));
  auto result = LoadVia<Dictionary>(*FileFactory::Instance(), "system.dat");
  EXPECT_TRUE(result.Succeeded());
  EXPECT_FALSE(result.value().has_value());
}

struct BrokenCase {
  const char* what;
  std::string stored;
  State state;
};

TEST_P(FileTest, EveryBrokenEntryGivesItsStateAndLogLinesAndChangesNothing) {
  Bytes valid = FileFactory::Instance()->SerialzieResolver().Serialize(Dictionary{{"2", true}, {"4", true}});
  std::string validText = Base64::Encode(valid);
  Bytes damagedDeflate = CryptUtil::Compress(ToBytes("{\"2\":true}"));
  damagedDeflate[0] ^= 0xff;
  Bytes notBlocks = valid;
  notBlocks.pop_back();
  std::string deep = std::string(100000, '[') + std::string(100000, ']');

  // Cutting 3 characters leaves a length of 1 modulo 4, which Base64 cannot have. 32 bytes of 0x41
  // are two whole blocks, so they get as far as the padding, while the plain pipeline's text is 18
  // bytes and no whole number of blocks. The last case inflates to one byte more than the cap.
  const BrokenCase cases[] = {
      {"not Base64", "this is not base64!", State::Error},
      {"truncated Base64", validText.substr(0, validText.size() - 3), State::Error},
      {"not whole blocks", Stored(notBlocks), State::FailedDeserialize},
      {"empty ciphertext", "", State::FailedDeserialize},
      {"wrong padding", Stored(Bytes(32, 0x41)), State::FailedDeserialize},
      {"other key", Stored(CryptUtil::Encrypt(ToBytes("{}"), "0123456789abcdef", ToBytes(FileFactory::cryptIV), 1000)),
       State::FailedDeserialize},
      {"plain pipeline's text", Stored(ToBytes("{\n    \"music\": 1\n}")), State::FailedDeserialize},
      {"damaged DEFLATE", Stored(Seal(damagedDeflate)), State::FailedDeserialize},
      {"no DEFLATE at all", Stored(Seal(ToBytes("{\"2\":true}"))), State::FailedDeserialize},
      {"invalid JSON", SealedJson("{\"2\":tru"), State::FailedDeserialize},
      {"JSON of the wrong shape", SealedJson("[1,2]"), State::FailedDeserialize},
      {"nested too deeply", SealedJson(deep), State::FailedDeserialize},
      {"inflates beyond the cap", Stored(Seal(CryptUtil::Compress(Bytes(CryptUtil::MaxDecompressedSize + 1, ' ')))),
       State::FailedDeserialize},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Engine::PlayerPrefs::SetString("system.dat", c.stored);
    Engine::LogCapture log;
    auto result = LoadVia<Dictionary>(*FileFactory::Instance(), "system.dat");
    EXPECT_EQ(result.state(), c.state);
    EXPECT_FALSE(result.value().has_value());
    // Asserted, because rethrowing a null exception_ptr below would be undefined.
    ASSERT_NE(result.exception(), nullptr);
    auto lines = log.Lines();
    if (c.state == State::Error) {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0].level, Engine::LogLevel::Exception);
      EXPECT_THROW(std::rethrow_exception(result.exception()), FormatException);
    } else {
      // A failure after Base64 logs the entry's name first and the exception second; a Base64
      // failure logs the exception alone. The exception comes last in both, so lines.back() serves
      // either case.
      ASSERT_EQ(lines.size(), 2u);
      EXPECT_EQ(lines[0].level, Engine::LogLevel::Error);
      EXPECT_EQ(lines[0].text, "system.dat broken");
      EXPECT_EQ(lines[1].level, Engine::LogLevel::Exception);
    }
    // The failure's message is what the log shows.
    try {
      std::rethrow_exception(result.exception());
    } catch (const std::exception& e) {
      EXPECT_EQ(lines.back().text, e.what());
    }
    EXPECT_EQ(Engine::PlayerPrefs::GetString("system.dat"), c.stored);
  }
}

INSTANTIATE_TEST_SUITE_P(SyncAndAsync, FileTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "LoadAsync" : "Load"; });

// The plain pipeline's entry, as the settings store it.
struct Volumes {
  float music = 1;
  float voice = 1;
  int language = 0;
  // The tuple's order is the order in which the members are written, and its names are the JSON
  // keys.
  static auto JsonFields() {
    return std::tuple{JsonField("music", &Volumes::music), JsonField("voice", &Volumes::voice),
                      JsonField("language", &Volumes::language)};
  }
};

TEST(File, ThePlainPipelineStoresIndentedJsonAsBase64) {
  Testing::TestApp app;
  Volumes v;
  v.music = 0.5f;
  v.language = 22;
  FileFactory::JsonTextIO()->Save("config.json", v);
  EXPECT_EQ(DecodeStored("config.json"),
            "{\n"
            "    \"music\": 0.5,\n"
            "    \"voice\": 1,\n"
            "    \"language\": 22\n"
            "}");
  auto back = FileFactory::JsonTextIO()->Load<Volumes>("config.json");
  ASSERT_TRUE(back.Succeeded());
  EXPECT_EQ(back.value()->music, 0.5f);
  EXPECT_EQ(back.value()->language, 22);

  // A member the text lacks keeps the default of a new object.
  Engine::PlayerPrefs::SetString("config.json", Base64::Encode(ToBytes("{\"voice\": 0.25}")));
  back = FileFactory::JsonTextIO()->Load<Volumes>("config.json");
  ASSERT_TRUE(back.Succeeded());
  EXPECT_EQ(back.value()->music, 1.0f);
  EXPECT_EQ(back.value()->voice, 0.25f);

  // The encrypted store's entry read as plain text.
  FileFactory::Instance()->Save("system.dat", Dictionary{{"2", true}});
  Engine::LogCapture log;
  // The entry is valid Base64 around ciphertext, so it passes the first stage and fails as JSON:
  // FailedDeserialize, not Error.
  EXPECT_EQ(FileFactory::JsonTextIO()->Load<Volumes>("system.dat").state(), State::FailedDeserialize);
  EXPECT_TRUE(log.Contains("system.dat broken"));
}

TEST(File, FactoryCachesTheEncryptedPipelineOnly) {
  EXPECT_EQ(FileFactory::Instance().get(), FileFactory::Instance().get());
  // Both pointers are held at once. Were the first object freed before the second was made, its
  // address could be used again and the inequality would fail by chance.
  auto a = FileFactory::JsonTextIO();
  auto b = FileFactory::JsonTextIO();
  EXPECT_NE(a.get(), b.get());
}

TEST(File, SaveLetsSerialisationFailuresReachTheCaller) {
  Testing::TestApp app;
  // The old text shows that serialisation comes before the store is touched: NaN has no JSON form,
  // so Save throws and the entry stays.
  Engine::PlayerPrefs::SetString("system.dat", "kept");
  EXPECT_THROW(FileFactory::Instance()->Save("system.dat", Dictionary{{"f", std::numeric_limits<float>::quiet_NaN()}}),
               SerializationException);
  EXPECT_EQ(Engine::PlayerPrefs::GetString("system.dat"), "kept");
}

// A serialise resolver that notes where it runs and can hold a serialisation until told.
class ProbeResolver : public ISerializeResolver {
 public:
  // Mutable because the resolver's methods are const, atomic because workers and the test's thread
  // share them. The gate starts open, so only a test that closes it can block a worker.
  mutable std::atomic<int> offMainThread{0};
  mutable std::atomic<bool> gateOpen{true};
  mutable std::atomic<bool> gatedStarted{false};

  Bytes SerializeValue(const Value& value) const override {
    Note();
    // Only the string "slow" stops at the gate. gatedStarted is announced before the wait, so a
    // test can tell that the worker has arrived; wait(false) returns at once if the gate is open.
    if (value == Value("slow")) {
      gatedStarted = true;
      gatedStarted.notify_all();
      gateOpen.wait(false);
    }
    return ToBytes(JsonText::Write(value, false));
  }
  Value DeserializeValue(ByteView bytes) const override {
    Note();
    return JsonText::Parse(ToText(bytes));
  }
  void Open() {
    gateOpen = true;
    gateOpen.notify_all();
  }

 private:
  void Note() const {
    if (!Engine::App::Current().IsMainThread()) ++offMainThread;
  }
};

// Takes the pointer by value, so the coroutine's frame holds the File until it ends. The thread
// check comes after co_await and therefore tells where the load resumed.
Engine::Task<bool> LoadThenAskWhere(std::shared_ptr<File> file) {
  auto result = co_await file->LoadAsync<Value>("k");
  co_return result.Succeeded() && Engine::App::Current().IsMainThread();
}

TEST(File, AsyncWorkRunsOnAWorkerAndContinuesOnTheMainThread) {
  Testing::TestApp app;
  auto probe = std::make_shared<ProbeResolver>();
  auto file = std::make_shared<File>(std::make_shared<PrefsResolver>(), probe);

  auto save = file->SaveAsync<Value>("k", Value("v"));
  EXPECT_FALSE(Engine::PlayerPrefs::HasKey("k"));  // stored only once back on the main thread
  ASSERT_TRUE(app->RunUntil([&] { return save.IsCompleted(); }, 1000));
  EXPECT_EQ(ToText(save.Result()), "\"v\"");
  EXPECT_EQ(DecodeStored("k"), "\"v\"");

  auto load = LoadThenAskWhere(file);
  file.reset();  // the pending load keeps what it needs
  ASSERT_TRUE(app->RunUntil([&] { return load.IsCompleted(); }, 1000));
  EXPECT_TRUE(load.Result());
  // Two calls off the main thread are expected: one serialisation for the save and one
  // deserialisation for the load.
  EXPECT_EQ(probe->offMainThread, Testing::kThreads ? 2 : 0) << "the browser's pool runs its jobs between frames";
}

TEST(File, AsyncSaveFailsItsTaskWhenSerialisationFails) {
  Testing::TestApp app;
  auto save = FileFactory::Instance()->SaveAsync("system.dat", Dictionary{{"f", std::numeric_limits<double>::infinity()}});
  ASSERT_TRUE(app->RunUntil([&] { return save.IsCompleted(); }, 1000));
  EXPECT_THROW(save.Result(), SerializationException);
  EXPECT_FALSE(Engine::PlayerPrefs::HasKey("system.dat"));
}

TEST(File, TwoSavesUnderOneNameLandInTheOrderTheirSerialisationsFinish) {
  // With a single thread, the wait at the gate would block the very thread that has to open it.
  ORIN_TEST_NEEDS_THREADS();
  Testing::TestApp app;
  auto probe = std::make_shared<ProbeResolver>();
  probe->gateOpen = false;
  // A failed ASSERT returns from the test early. Declared after app and probe, the guard is
  // destroyed before them and opens the gate, so no worker is left waiting there.
  struct OpenOnExit {
    ProbeResolver& p;
    ~OpenOnExit() { p.Open(); }
  } guard{*probe};
  File file(std::make_shared<PrefsResolver>(), probe);

  auto first = file.SaveAsync<Value>("k", Value("slow"));
  // Makes sure the first save is inside its serialisation, and not merely queued, when the second
  // one starts.
  probe->gatedStarted.wait(false);
  auto second = file.SaveAsync<Value>("k", Value("fast"));
  ASSERT_TRUE(app->RunUntil([&] { return second.IsCompleted(); }, 1000));
  EXPECT_EQ(DecodeStored("k"), "\"fast\"");
  EXPECT_FALSE(first.IsCompleted());

  probe->Open();
  ASSERT_TRUE(app->RunUntil([&] { return first.IsCompleted(); }, 1000));
  // The earlier request wins because it finished last. A caller who needs call order must wait for
  // one save before starting the next.
  EXPECT_EQ(DecodeStored("k"), "\"slow\"");
}

}  // namespace
}  // namespace Orin::Files
