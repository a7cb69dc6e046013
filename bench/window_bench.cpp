// The real battle table in a real window: one frame with one card moving, stepped through the
// whole frame loop (update, layout, drawing, presenting), timed as CPU of the whole process
// (every thread: the X connection, audio, workers), not the bench thread's alone.
//   BM_BattleFrameOneCardMoving: 1920 × 1080 canvas in the window the display fits (1600 × 900
//     on a 1920 × 1080 screen). Goal without a graphics card (Xvfb): ≤ 1 ms a frame.
//   BM_BattleFrameStill: the same table with nothing moving (the loop skips the drawing).
// Needs a display (DISPLAY, e.g. Xvfb); skipped without one. bench/desktop.sh runs it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "engine/ui/RectTransform.h"
#include "orin/GameResources.h"
#include "orin/files/GameRecords.h"
#include "orin/battle/HandCard.h"
#include "orin/battle/SpeedAI.h"
#include "orin/battle/SpeedBattleScene.h"

namespace {

using namespace Engine;

// A data folder of its own, removed afterwards.
struct ScratchFolder {
  std::filesystem::path path;
  ScratchFolder() {
    path = std::filesystem::temp_directory_path() / ("orin-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

void BattleFrames(benchmark::State& state, bool moving) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display (run under Xvfb)");
    return;
  }
  Log::SetConsole(false);
  ScratchFolder data;
  AppOptions options;
  options.manualClock = true;
  options.dataDirectory = data.path;
  options.logToFile = false;
  App app(options);
  auto& window = WindowModule::Install(app);
  EventSystem::Install(app);
  if (window.headless()) {
    state.SkipWithError("no window");
    return;
  }
  Orin::GameResources::Register(app);
  app.Start(Orin::SpeedBattles::SpeedBattleSceneName);
  Orin::Files::GameRecords::SetRulesSeen();  // the rules card would cover the table
  app.RunFrames(120, 1.0 / 60);  // dealt, faded in, settled
  Scene* scene = app.scenes().GetActiveScene();
  Orin::SpeedBattles::HandCard* card = nullptr;
  for (auto* root : scene->GetRootObjects()) {
    // Nobody else moves: the opponent sits still.
    for (auto* ai : root->GetComponentsInChildren<Orin::SpeedBattles::SpeedAI>()) ai->SetEnabled(false);
    if (!card) card = root->GetComponentInChildren<Orin::SpeedBattles::HandCard>();
  }
  if (!card) {
    state.SkipWithError("no hand card on the table");
    return;
  }
  app.RunFrames(30, 1.0 / 60);
  auto& rt = RectTransform::Of(card->gameObject());
  const Vector2 home = rt.anchoredPosition();
  const auto drawnBefore = window.framesDrawn();
  int i = 0;
  for (auto _ : state) {
    if (moving) {
      float t = static_cast<float>(i++ % 120) / 120.0f;
      rt.SetAnchoredPosition(home + Vector2{300 * t, 200 * t});
    }
    app.Step(1.0 / 60);
  }
  state.counters["drawn"] = benchmark::Counter(static_cast<double>(window.framesDrawn() - drawnBefore) /
                                               static_cast<double>(state.iterations()));
  state.counters["window_w"] = static_cast<double>(Screen::width());
  state.counters["window_h"] = static_cast<double>(Screen::height());
  state.SetLabel(window.accelerated() ? "accelerated" : "software");
}

void BM_BattleFrameOneCardMoving(benchmark::State& state) { BattleFrames(state, true); }
void BM_BattleFrameStill(benchmark::State& state) { BattleFrames(state, false); }
BENCHMARK(BM_BattleFrameOneCardMoving)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleFrameStill)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
