/*
 * Gives tests throwaway surroundings: a temporary folder, a folder that refuses writes, and a
 * headless app on a manual clock that keeps its data in that temporary folder unless told
 * otherwise. Each undoes its effect when destroyed. The app can be restarted on the same options,
 * so a test can see what survives on disk.
 */
#include "support/TestApp.h"

#include <fcntl.h>
#ifdef __linux__
#include <linux/fs.h>
#include <sys/ioctl.h>
#endif
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <random>

#include "BuildInfo.h"
#include "engine/core/SceneManager.h"

namespace Testing {

TempDir::TempDir() {
  std::random_device rd;
  auto base = std::filesystem::temp_directory_path();
  for (;;) {
    path_ = base / ("orin-test-" + std::to_string(rd()));
    // False means the name is already taken, so another is tried; other failures throw.
    if (std::filesystem::create_directory(path_)) break;
  }
}

TempDir::~TempDir() {
  // The error code overload keeps a failed removal from throwing out of a destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

namespace {
// The immutable flag, set or cleared; false where the file system or our rights refuse it.
bool SetImmutable(const std::filesystem::path& folder, bool on) {
#ifndef __linux__
  (void)folder;
  (void)on;
  return false;  // no such flag where the files are not a Linux file system's
#else
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  // The current flags are read first so that only the immutable bit changes.
  bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (ok) {
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return ok;
#endif
}
}  // namespace

UnwritableFolder::UnwritableFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
  // Root ignores permission bits, so removing write permission would not stop it; the immutable
  // flag does.
  if (::geteuid() != 0) {
    ok_ = ::chmod(folder_.c_str(), 0500) == 0;
  } else {
    ok_ = immutable_ = SetImmutable(folder_, true);
  }
}

UnwritableFolder::~UnwritableFolder() {
  // Undone only if it took effect; otherwise the folder could not be emptied and removed later.
  if (!ok_) return;
  if (immutable_) SetImmutable(folder_, false);
  else ::chmod(folder_.c_str(), 0700);
}

TestApp::TestApp(Engine::AppOptions options) {
  options.headless = true;
  options.manualClock = true;
  if (options.dataDirectory.empty()) options.dataDirectory = dir_.path();
  options.logToFile = false;
  if (options.workerThreads == 0) options.workerThreads = 2;
  // Saved after the defaults are filled in, so a restart finds the same data folder.
  options_ = options;
  app_ = std::make_unique<Engine::App>(options);
}

void TestApp::Restart() {
  // The old app is destroyed first, so two never exist at once.
  app_.reset();
  app_ = std::make_unique<Engine::App>(options_);
}

// Ends the app before the temporary folder is removed.
TestApp::~TestApp() { app_.reset(); }

Engine::Scene& TestApp::LoadEmptyScene(const std::string& name) {
  app_->scenes().Register(name, [](Engine::Scene&) {});
  return *app_->scenes().LoadScene(name, Engine::LoadSceneMode::Single);
}

std::filesystem::path SourceDir() {
  // An empty variable counts as unset.
  if (const char* s = std::getenv("ORIN_SOURCE_DIR"); s && *s) return s;
  return std::filesystem::path(ORIN_SOURCE_ASSETS_DIR).parent_path();
}

}  // namespace Testing
