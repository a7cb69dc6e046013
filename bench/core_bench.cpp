// The frame loop's own cost: idle components, and many coroutines waiting a frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/async/Awaitables.h"
#include "engine/async/TaskScope.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "support/TestApp.h"

namespace {

// Measures what a frame costs when components do nothing, when many coroutines each wait for the
// next frame, and when one scope cancels many delayed tasks. Each benchmark drives a test app by
// hand in steps of 1/60 s, and the first two take one step before timing starts.
struct Idle : Engine::Component {
  void Update() override {}
};

void BM_FrameWithIdleComponents(benchmark::State& state) {
  Engine::Log::SetConsole(false);
  Testing::TestApp app;
  Engine::Scene& scene = app.LoadEmptyScene();
  const int count = static_cast<int>(state.range(0));
  // Ten components go on each object, so 1000 makes 100 objects. The count should be a multiple of
  // ten for the counter below to match.
  for (int i = 0; i < count / 10; ++i) {
    Engine::GameObject* go = Engine::GameObject::CreateRoot(scene, "object");
    for (int j = 0; j < 10; ++j) go->AddComponent<Idle>();
  }
  app->Step(1.0 / 60);
  for (auto _ : state) app->Step(1.0 / 60);
  state.counters["components"] = count;
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Loops without end and writes through the pointer at each resumption, so the counter must outlive
// the coroutine.
Engine::Task<> WaitFrames(int* resumed) {
  for (;;) {
    co_await Engine::NextFrame();
    ++*resumed;
  }
}

void BM_ResumeCoroutinesEachFrame(benchmark::State& state) {
  Engine::Log::SetConsole(false);
  // Lives outside the inner block so that it still exists while the app is torn down.
  int resumed = 0;
  {
    Testing::TestApp app;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) WaitFrames(&resumed).Forget();
    app->Step(1.0 / 60);
    for (auto _ : state) app->Step(1.0 / 60);
    // The extra one stands for the step before the loop: 99 iterations make 100 steps, and
    // 1,000,000 resumptions then give 10000 per frame.
    state.counters["resumed/frame"] = static_cast<double>(resumed) / static_cast<double>(state.iterations() + 1);
  }
}
BENCHMARK(BM_ResumeCoroutinesEachFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

// N tasks bound to one owner, each waiting in a delay, cancelled together (the owner is
// destroyed). Growth at three sizes; goal: linear, 10 000 in <= 2 ms.
Engine::Task<> WaitLong() { co_await Engine::Delay(60000); }

void BM_CancelBoundTasks(benchmark::State& state) {
  Engine::Log::SetConsole(false);
  Testing::TestApp app;
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto scope = std::make_unique<Engine::TaskScope>();
    for (int i = 0; i < count; ++i) scope->Bind(WaitLong()).Forget();
    state.ResumeTiming();
    // The only work inside the timed span; creating and binding the tasks happens while the timer
    // is paused.
    scope->CancelAll();
    state.PauseTiming();
    // Dropping the scope and stepping once while paused keeps one round's leftovers out of the
    // next measurement.
    scope.reset();
    app->Step(1.0 / 60);  // the awaiters hear of it
    state.ResumeTiming();
  }
  state.SetLabel(count == 10000 ? "goal <= 2 ms" : "goal: linear");
}
BENCHMARK(BM_CancelBoundTasks)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
