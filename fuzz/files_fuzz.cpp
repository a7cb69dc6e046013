// Arbitrary stored text through both pipelines' loads: whatever a damaged or hostile
// preference file holds, a load must end in a LoadResult, never a crash.
//
// The first byte chooses the path:
//   bit 0  the plain pipeline (settings) instead of the encrypted one (progress)
//   bit 1  LoadAsync through the frame loop instead of Load
//   bit 2  (encrypted) the rest is sealed with the game's key first, so the fuzzer reaches
//          DEFLATE and JSON behind the cipher
//   bit 3  (with bit 2) the rest is also compressed first, so it reaches the JSON reader
#include <openssl/err.h>
#include <sanitizer/lsan_interface.h>
#include <unistd.h>

#include <barrier>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <latch>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/App.h"
#include "engine/platform/PreferenceStore.h"
#include "orin/files/Base64.h"
#include "orin/files/CryptUtil.h"
#include "orin/files/Dictionary.h"
#include "orin/files/FileFactory.h"

namespace {

using namespace Orin::Files;

struct Settings {
  float music = 1;
  float autoPlaySpeed = 0;
  std::int32_t language = 0;
  std::string name;
  static auto JsonFields() {
    return std::tuple{JsonField("music", &Settings::music), JsonField("autoPlaySpeed", &Settings::autoPlaySpeed),
                      JsonField("language", &Settings::language), JsonField("name", &Settings::name)};
  }
};

constexpr int kWorkers = 2;

// OpenSSL keeps an error queue per thread, reached through pthread_setspecific and freed when
// the thread ends. The workers live for the whole run and this LeakSanitizer cannot see
// thread-specific slots under glibc 2.36, so it would take each queue for a leak. Each worker
// makes its queue once here, with leak checking off for that one allocation; every other
// allocation stays checked.
void ExcuseOpenSslThreadState(Engine::App& app) {
  std::barrier<> together(kWorkers);
  std::latch done(kWorkers);
  for (int i = 0; i < kWorkers; ++i) {
    app.workers().Post([&] {
      together.arrive_and_wait();  // one job per worker thread
      __lsan_disable();
      ERR_set_mark();
      ERR_pop_to_mark();
      __lsan_enable();
      done.count_down();
    });
  }
  done.wait();
}

Engine::App& TheApp() {
  static std::unique_ptr<Engine::App> app = [] {
    Engine::Log::SetConsole(false);
    // The store writes itself on every change; a memory file system keeps that cheap.
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string dir = (base / "orin-files-fuzz-XXXXXX").string();
    if (!::mkdtemp(dir.data())) std::abort();
    static std::filesystem::path made = dir;
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(made, ec);
    });
    Engine::AppOptions options;
    options.headless = true;
    options.manualClock = true;
    options.dataDirectory = dir;
    options.logToFile = false;
    options.workerThreads = kWorkers;
    auto running = std::make_unique<Engine::App>(options);
    ExcuseOpenSslThreadState(*running);
    return running;
  }();
  return *app;
}

const Rijndael& GameCipher() {
  static auto cipher = CryptUtil::CreateRijndael(FileFactory::cryptKey, ToBytes(FileFactory::cryptIV), FileFactory::Iterations);
  return *cipher;
}

template <class T>
void LoadOnce(const File& file, bool async) {
  if (!async) {
    (void)file.Load<T>("fuzz.dat");
    return;
  }
  auto task = file.LoadAsync<T>("fuzz.dat");
  if (!TheApp().RunUntil([&] { return task.IsCompleted(); }, 100000)) std::abort();
  (void)task.Result();  // a load never fails its task
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  Engine::App& app = TheApp();
  (void)app;
  const std::uint8_t mode = data[0];
  ByteView rest(data + 1, size - 1);
  const bool plain = mode & 1, async = mode & 2, seal = mode & 4, compress = mode & 8;

  std::string stored;
  if (!plain && seal) {
    Bytes inner = compress ? CryptUtil::Compress(rest) : Bytes(rest.begin(), rest.end());
    stored = Base64::Encode(GameCipher().CreateEncryptor().TransformFinalBlock(inner));
  } else {
    stored.assign(rest.begin(), rest.end());
  }
  Engine::PlayerPrefs::SetString("fuzz.dat", stored);

  if (plain) {
    auto file = FileFactory::JsonTextIO();
    LoadOnce<Settings>(*file, async);
    LoadOnce<Value>(*file, async);
  } else {
    LoadOnce<Dictionary>(*FileFactory::Instance(), async);
  }
  return 0;
}
