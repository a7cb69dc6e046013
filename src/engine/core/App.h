#pragma once
// The app: owns the clocks, the frame loop, the scenes, the resources, the preference store,
// the worker pool and the modules (window and drawing, audio) that plug into the loop.
//
// Frame phases, in order: input and window events (modules), Initialization continuations,
// fixed steps (FixedUpdate then its continuations, 0..n times), Update (pending Starts,
// components, continuations), LateUpdate (components, continuations), AfterLateUpdate
// (continuations, then modules), drawing (modules), EndOfFrame continuations, then
// destruction and scene changes.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <typeindex>
#include <vector>

#include "engine/async/Phase.h"
#include "engine/async/Scheduler.h"
#include "engine/async/WorkerPool.h"
#include "engine/base/Time.h"
#include "engine/core/AppServices.h"

namespace Engine {

class App;
class SceneManager;
class ResourceRegistry;
class PreferenceStore;
class ComponentRunner;
class DestroyQueue;

struct AppOptions {
  std::string title = "Orin";
  bool headless = false;     // no window and no audio device; drawing goes off-screen
  bool manualClock = false;  // time moves only by Step(); tests and benchmarks
  std::filesystem::path dataDirectory;  // empty: $XDG_DATA_HOME/orin (~/.local/share/orin)
  std::vector<std::filesystem::path> assetDirectories;  // empty: found next to the program
  int workerThreads = 0;     // the most the pool starts; 0: half the cores, 1 to 4
  bool logToFile = true;     // orin.log in the data folder
};

// A piece of the platform that takes part in the frame loop (window, audio, input).
class AppModule {
 public:
  virtual ~AppModule() = default;
  virtual void PollEvents(App&) {}
  virtual void AfterLateUpdate(App&) {}
  virtual void Draw(App&) {}
  virtual void EndOfFrame(App&) {}
  // True when Draw waits for the display (vsync); the loop then caps a little above the
  // refresh rate only, in case the wait does not really block.
  virtual bool PacesFrames() const { return false; }
  virtual void Shutdown(App&) {}
};

enum class StartupStage { BeforeSceneLoad, AfterSceneLoad };

class App {
 public:
  explicit App(AppOptions options = {});
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  static App& Current();       // throws logic_error when no app runs
  static App* TryCurrent();

  const AppOptions& options() const { return options_; }
  Clock& clock() { return clock_; }
  Scheduler& scheduler() { return *scheduler_; }
  SceneManager& scenes() { return *scenes_; }
  ResourceRegistry& resources() { return *resources_; }
  PreferenceStore& prefs() { return *prefs_; }
  // The long-lived services the game hangs off this app; they end with it.
  AppServices& services() { return *services_; }
  WorkerPool& workers() { return *workers_; }
  ComponentRunner& runner() { return *runner_; }
  DestroyQueue& destroyQueue() { return *destroyQueue_; }
  const std::filesystem::path& dataDirectory() const { return dataDirectory_; }
  bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }

  template <class T>
  T* AddModule(std::unique_ptr<T> module) {
    T* raw = module.get();
    modules_.push_back(std::move(module));
    return raw;
  }
  template <class T>
  T* GetModule() const {
    for (auto& m : modules_)
      if (auto* t = dynamic_cast<T*>(m.get())) return t;
    return nullptr;
  }

  // A pass that runs every frame after the after-late-update work and right before drawing,
  // whether or not anything draws (the user interface lays out here). Added once per key.
  void AddBeforeDraw(const void* key, std::function<void()> pass);

  // Start-up hooks: before the first scene loads, and after it has.
  void AddStartupHook(StartupStage stage, std::function<void()> hook);
  // Runs the before-hooks, loads the first scene alone, runs the after-hooks.
  void Start(const std::string& firstScene);

  // One frame. With the manual clock, time moves by exactly dtSeconds.
  void Step(double dtSeconds);
  void RunFrames(int frames, double dtSeconds = 1.0 / 60.0);
  void RunFor(double seconds, double dtSeconds = 1.0 / 60.0);
  // Steps until the condition holds (true) or the frames run out (false). When nothing is
  // due but work is out on the workers, waits for it instead of spinning.
  bool RunUntil(const std::function<bool()>& condition, int maxFrames = 100000, double dtSeconds = 1.0 / 60.0);

  // The real loop: runs frames on the real clock until Quit. After a frame that drew nothing
  // it waits for an event for IdleWaitSeconds() instead of stepping at the frame rate.
  int Run();
  // How long the loop may wait before the next frame, now that one drew nothing: until the
  // nearest real-time delay falls due, 0 when a coroutine waits for the next frame or a redraw
  // is asked for, idleStepSeconds while a condition or a game-clock delay waits, and
  // longestIdleSeconds when nothing waits at all.
  double IdleWaitSeconds();
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  int targetFrameRate = 60;
  // While nothing on screen changes, the loop waits for events and due delays. Conditions
  // waited for, and delays on the game clock (which moves by frames), are looked at this often.
  float idleStepSeconds = 0.1f;
  // With nothing waiting at all, the loop still steps this often, for what an update looks at
  // by itself.
  float longestIdleSeconds = 1.0f;

 private:
  void RunModules(void (AppModule::*hook)(App&));

  AppOptions options_;
  std::filesystem::path dataDirectory_;
  std::thread::id mainThread_;
  Clock clock_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<WorkerPool> workers_;
  std::unique_ptr<ComponentRunner> runner_;
  std::unique_ptr<DestroyQueue> destroyQueue_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<ResourceRegistry> resources_;
  std::unique_ptr<PreferenceStore> prefs_;
  std::unique_ptr<AppServices> services_;
  std::vector<std::unique_ptr<AppModule>> modules_;
  std::vector<std::function<void()>> beforeHooks_, afterHooks_;
  std::vector<std::pair<const void*, std::function<void()>>> beforeDraw_;
  bool quitRequested_ = false;
  bool started_ = false;
};

}  // namespace Engine
