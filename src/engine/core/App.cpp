#include "engine/core/App.h"

#include <SDL.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "BuildInfo.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetPacks.h"
#include "engine/assets/Resources.h"
#include "engine/core/AppServices.h"
#include "engine/base/Log.h"
#include "engine/core/ComponentRunner.h"
#include "engine/core/Redraw.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/BrowserLoop.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/platform/PreferenceStore.h"

namespace Engine {

namespace {
App* current = nullptr;
// How long a frame may spend on the jobs of a pool without threads.
constexpr double kInlineWorkSeconds = 0.004;

std::filesystem::path DefaultDataDirectory() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "orin";
  if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".local/share/orin";
  return std::filesystem::temp_directory_path() / "orin";
}

std::vector<std::filesystem::path> DefaultAssetDirectories() {
  std::vector<std::filesystem::path> candidates;
  if (char* base = SDL_GetBasePath()) {
    std::filesystem::path exe(base);
    SDL_free(base);
    candidates.push_back(exe / "../share/orin/assets");
  }
  candidates.emplace_back(ORIN_BUILD_ASSETS_DIR);
  candidates.emplace_back(ORIN_SOURCE_ASSETS_DIR);
  std::vector<std::filesystem::path> found;
  for (auto& c : candidates) {
    std::error_code ec;
    if (std::filesystem::is_directory(c, ec)) found.push_back(std::filesystem::weakly_canonical(c, ec));
  }
  return found;
}
}  // namespace

App& App::Current() {
  if (!current) throw std::logic_error("no app is running");
  return *current;
}

App* App::TryCurrent() { return current; }

AppServices& AppServices::OfCurrentApp() {
  if (current) return current->services();
  static AppServices process;
  return process;
}

App::App(AppOptions options) : options_(std::move(options)), mainThread_(std::this_thread::get_id()) {
  if (current) throw std::logic_error("only one app may run at a time");
  current = this;
  dataDirectory_ = options_.dataDirectory.empty() ? DefaultDataDirectory() : options_.dataDirectory;
  std::error_code ec;
  std::filesystem::create_directories(dataDirectory_, ec);
  ::chmod(dataDirectory_.c_str(), 0700);
  if (options_.logToFile) Log::OpenFile(dataDirectory_ / "orin.log");

  int threads = options_.workerThreads;
  if (threads <= 0) threads = WorkerPool::DefaultThreads();
  Clock::SetCurrent(&clock_);
  scheduler_ = std::make_unique<Scheduler>(clock_);
  workers_ = std::make_unique<WorkerPool>(threads);
  scheduler_->SetWorkers(workers_.get());
  runner_ = std::make_unique<ComponentRunner>();
  destroyQueue_ = std::make_unique<DestroyQueue>();
  scenes_ = std::make_unique<SceneManager>();
  auto dirs = options_.assetDirectories.empty() ? DefaultAssetDirectories() : options_.assetDirectories;
  resources_ = std::make_unique<ResourceRegistry>(dirs);
  // Which copy of the assets a player's game reads: the installed one comes first.
  if (!options_.headless) Log::Info(dirs.empty() ? std::string("no asset folder found") : "assets from " + dirs.front().string());
#ifdef __EMSCRIPTEN__
  // The browser's packs are unpacked into memory: the page's cache keeps the downloads.
  resources_->packs().SetFolder("/packs");
#else
  resources_->packs().SetFolder(dataDirectory_ / "packs");
#endif
  prefs_ = std::make_unique<PreferenceStore>(dataDirectory_ / "prefs.json", /*lockFolder=*/true);
  services_ = std::make_unique<AppServices>();
  // The layers below the app reach it through these.
  ResourceRegistry::SetCurrent(resources_.get());
  PreferenceStore::SetCurrent(prefs_.get());
  Application::SetQuitHandler([this] { Quit(); });
}

App::~App() {
  // Scenes go first, so components see OnDisable/OnDestroy while everything still exists;
  // then every waiting coroutine is cancelled; then the platform modules close.
  scenes_->UnloadAll();
  destroyQueue_->Flush();
  scheduler_->CancelAll();
  workers_->Stop();
  scheduler_->CancelAll();
  for (auto& b : AssetBundle::GetAllLoadedAssetBundles()) b->Unload(false);
  for (auto it = modules_.rbegin(); it != modules_.rend(); ++it) (*it)->Shutdown(*this);
  ResourceRegistry::SetCurrent(nullptr);
  resources_.reset();
  for (auto it = modules_.rbegin(); it != modules_.rend(); ++it) it->reset();
  modules_.clear();
  // The game's services last: nothing that played, drew or listened can reach them any more.
  services_->Clear();
  PreferenceStore::SetCurrent(nullptr);
  Application::SetQuitHandler(nullptr);
  prefs_.reset();
  services_.reset();
  scenes_.reset();
  destroyQueue_.reset();
  runner_.reset();
  scheduler_.reset();
  workers_.reset();
  Clock::SetCurrent(nullptr);
  current = nullptr;
}

void App::AddBeforeDraw(const void* key, std::function<void()> pass) {
  for (auto& [k, p] : beforeDraw_)
    if (k == key) return;
  beforeDraw_.emplace_back(key, std::move(pass));
}

void App::AddStartupHook(StartupStage stage, std::function<void()> hook) {
  (stage == StartupStage::BeforeSceneLoad ? beforeHooks_ : afterHooks_).push_back(std::move(hook));
}

void App::Start(const std::string& firstScene) {
  started_ = true;
  for (auto& h : beforeHooks_) h();
  scenes_->LoadScene(firstScene, LoadSceneMode::Single);
  for (auto& h : afterHooks_) h();
}

void App::RunModules(void (AppModule::*hook)(App&)) {
  for (std::size_t i = 0; i < modules_.size(); ++i) {
    try {
      (modules_[i].get()->*hook)(*this);
    } catch (const std::exception& e) {
      Log::Exception(e);
    }
  }
}

void App::Step(double dtSeconds) {
  clock_.BeginFrame(static_cast<std::int64_t>(std::llround(dtSeconds * 1e6)));
  // Until the end of the frame, scene loads are queued: no hook frees the objects the frame
  // is walking, its caller included.
  struct FrameScope {
    SceneManager& scenes;
    bool open = true;
    void End() {
      if (open) scenes.EndFrame();
      open = false;
    }
    ~FrameScope() { End(); }
  } frame{*scenes_};
  scenes_->BeginFrame();
  RunModules(&AppModule::PollEvents);
  // A pool without threads (the browser's) runs its jobs here, a few milliseconds a frame.
  if (workers_->runsOnCaller()) workers_->RunQueued(kInlineWorkSeconds);
  scheduler_->RunPhase(Phase::Initialization);
  while (clock_.NextFixedStep()) {
    runner_->RunStarts();
    runner_->RunFixedUpdate();
    scheduler_->RunPhase(Phase::FixedUpdate);
  }
  clock_.EndFixedSteps();
  runner_->RunStarts();
  runner_->RunUpdate();
  scheduler_->RunPhase(Phase::Update);
  runner_->RunLateUpdate();
  scheduler_->RunPhase(Phase::LateUpdate);
  scheduler_->RunPhase(Phase::AfterLateUpdate);
  RunModules(&AppModule::AfterLateUpdate);
  for (std::size_t i = 0; i < beforeDraw_.size(); ++i) {
    try {
      beforeDraw_[i].second();
    } catch (const std::exception& e) {
      Log::Exception(e);
    }
  }
  RunModules(&AppModule::Draw);
  scheduler_->RunPhase(Phase::EndOfFrame);
  destroyQueue_->Flush();
  frame.End();
  scenes_->ProcessOperations();
  destroyQueue_->Flush();
  RunModules(&AppModule::EndOfFrame);
}

void App::RunFrames(int frames, double dt) {
  for (int i = 0; i < frames; ++i) Step(dt);
}

void App::RunFor(double seconds, double dt) {
  auto frames = static_cast<int>(std::ceil(seconds / dt - 1e-9));
  RunFrames(frames, dt);
}

bool App::RunUntil(const std::function<bool()>& condition, int maxFrames, double dt) {
  for (int i = 0; i < maxFrames; ++i) {
    if (condition()) return true;
    // Work is out on the workers and nothing has come back: wait for it rather than spin.
    if (!workers_->runsOnCaller() && workers_->busyCount() > 0 && !scheduler_->HasPosted())
      scheduler_->WaitForPosted(200);
    Step(dt);
  }
  return condition();
}

double App::IdleWaitSeconds() {
  if (Redraw::Requested()) return 0;
  return std::min(static_cast<double>(longestIdleSeconds), scheduler_->SecondsUntilDue(idleStepSeconds));
}

#ifdef __EMSCRIPTEN__
// In the browser the page's thread belongs to the browser: it calls each frame, and the loop
// sleeps (rather than returning from main, which would end the game) while nothing changes.
int App::Run() {
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  BrowserLoop::Run([this, last]() mutable {
    auto now = clock::now();
    double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    const std::uint64_t drawnBefore = Redraw::framesDrawn();
    Step(dt);
    if (quitRequested_) return -1.0;
    if (Redraw::framesDrawn() != drawnBefore || targetFrameRate <= 0) return 0.0;
    // Queued work still to run: the next frame runs more of it.
    if (workers_->busyCount() > 0) return 0.0;
    double wait = IdleWaitSeconds();
    // A gamepad's buttons come with no event in a browser: they are read when a frame runs.
    if (SDL_NumJoysticks() > 0) wait = std::min(wait, static_cast<double>(idleStepSeconds));
    // Never below 0: a negative answer is the loop's signal to end, and a frame that ran
    // longer than the wait (a coroutine waiting for the next frame makes it 0) must not end it.
    return std::max(0.0, wait - std::chrono::duration<double>(clock::now() - now).count());
  });
  return 0;
}
#else
int App::Run() {
  using clock = std::chrono::steady_clock;
  // Work finished on a worker ends an idle wait at once.
  scheduler_->SetWakeHandler(&PlatformEvents::Wake);
  auto last = clock::now();
  while (!quitRequested_) {
    auto now = clock::now();
    double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    const std::uint64_t drawnBefore = Redraw::framesDrawn();
    Step(dt);
    if (quitRequested_) break;
    // Nothing on screen changed: rather than stepping at the frame rate, wait for an event
    // or for the next delay to fall due. Frames still come every idleStepSeconds, for the
    // conditions, updates and fixed steps that change nothing visible until they do.
    if (Redraw::framesDrawn() == drawnBefore && targetFrameRate > 0) {
      double wait = IdleWaitSeconds() - std::chrono::duration<double>(clock::now() - now).count();
      if (wait > 1.0 / targetFrameRate) {
        // Whole milliseconds, rounded up, so a delay is never woken a frame early.
        PlatformEvents::WaitForEvent(static_cast<int>(std::ceil(wait * 1000)));
        continue;
      }
    }
    // Vsync normally holds each frame to the display; where it does not really block
    // (virtual displays, some drivers) this cap keeps the loop from spinning. With vsync
    // the cap sits a little above the refresh rate, so it never costs a frame.
    bool paced = false;
    for (auto& m : modules_) paced = paced || m->PacesFrames();
    if (targetFrameRate > 0) {
      double period = (paced ? 0.9 : 1.0) / targetFrameRate;
      std::this_thread::sleep_until(now + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(period)));
    }
  }
  scheduler_->SetWakeHandler(nullptr);
  return 0;
}
#endif

}  // namespace Engine
