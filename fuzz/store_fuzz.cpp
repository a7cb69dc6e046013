// Arbitrary bytes as the data file itself (prefs.json, the store both entries live in): the
// store must start, keep what it can, and write the result back as a file it reads again.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/PreferenceStore.h"

namespace {
std::filesystem::path Folder() {
  // tmpfs where there is one: every run writes and syncs the file.
  static const std::filesystem::path folder = [] {
    std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    auto dir = base / ("orin-store-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
  }();
  return folder;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Engine::Log::SetEnabled(false);
  // Removed at the end; the path is copied now, while the function's static still lives.
  static const std::string folder = Folder().string();
  std::atexit([] { std::filesystem::remove_all(folder); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto file = Folder() / "prefs.json";
  std::filesystem::remove_all(Folder());
  std::filesystem::create_directories(Folder());
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  std::string kept;
  {
    Engine::PreferenceStore store(file);
    kept = store.GetString("system.dat") + store.GetString("config.json");
    if (store.canWrite()) {
      store.SetString("config.json", "{}");
      Engine::PreferenceStore again(file);
      if (again.GetString("config.json") != "{}") std::abort();  // a write that did not hold
      if (again.GetString("system.dat") != store.GetString("system.dat")) std::abort();
    }
  }
  return 0;
}
