#include "support/TestApp.h"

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
    if (std::filesystem::create_directory(path_)) break;
  }
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

TestApp::TestApp(Engine::AppOptions options) {
  options.headless = true;
  options.manualClock = true;
  if (options.dataDirectory.empty()) options.dataDirectory = dir_.path();
  options.logToFile = false;
  if (options.workerThreads == 0) options.workerThreads = 2;
  options_ = options;
  app_ = std::make_unique<Engine::App>(options);
}

void TestApp::Restart() {
  app_.reset();
  app_ = std::make_unique<Engine::App>(options_);
}

TestApp::~TestApp() { app_.reset(); }

Engine::Scene& TestApp::LoadEmptyScene(const std::string& name) {
  app_->scenes().Register(name, [](Engine::Scene&) {});
  return *app_->scenes().LoadScene(name, Engine::LoadSceneMode::Single);
}

std::filesystem::path SourceDir() {
  if (const char* s = std::getenv("ORIN_SOURCE_DIR"); s && *s) return s;
  return std::filesystem::path(ORIN_SOURCE_ASSETS_DIR).parent_path();
}

}  // namespace Testing
