// The keys' hand-over each frame: the observer reads the game's assignment, the receivers are
// put in drawing order once and the frame's names are offered front to back. Goal: a screen of
// 200 key-bound controls in 3 windows adds well under 0.1 ms to a frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "orin/input/DefaultKeyAssign.h"
#include "orin/input/KeyBindButtons.h"
#include "orin/input/KeyObserver.h"
#include "support/TestApp.h"

namespace {

using Engine::KeyCode;

// Holds one arrow and taps Enter every frame: names down, up and axes all reach the controls.
class BusyInput : public Orin::IInput {
 public:
  bool GetKeyDown(const Orin::KeyAssign::AppKey& k) override { return k.keyCode == KeyCode::Return; }
  bool GetKeyUp(const Orin::KeyAssign::AppKey& k) override { return k.keyCode == KeyCode::Return; }
  bool GetKey(const Orin::KeyAssign::AppKey& k) override { return k.keyCode == KeyCode::RightArrow; }
  float GetAxis(const Orin::KeyAssign::AxisButton& b) override { return b.keyCode == KeyCode::RightArrow ? 1.0f : 0.0f; }
  float GetAxis(const Orin::KeyAssign::AppAxis&) override { return 0.3f; }
};

void BM_KeyHandOver(benchmark::State& state) {
  Engine::Log::SetConsole(false);
  Testing::TestApp app;
  Engine::Scene& scene = app.LoadEmptyScene();
  auto* observer = Engine::GameObject::CreateRoot(scene, "Keys")->AddComponent<Orin::KeyObserver>();
  observer->defaultKeyAssign = Orin::MakeDefaultKeyAssign();
  observer->SetAppInput(std::make_shared<BusyInput>());
  const int controls = static_cast<int>(state.range(0));
  // Buttons answer a name nobody presses, so every control is offered every name.
  for (int w = 0; w < 3; ++w) {
    Engine::GameObject* window = Engine::GameObject::CreateRoot(scene, "Window" + std::to_string(w));
    window->AddComponent<Engine::Canvas>()->sortingOrder = w;
    Engine::GameObject* panel = window->CreateChild("Panel");
    for (int i = w; i < controls; i += 3) {
      Engine::GameObject* o = panel->CreateChild("Button" + std::to_string(i));
      o->AddComponent<Engine::Image>();
      o->AddComponent<Engine::Button>();
      if (state.range(1)) o->AddComponent<Orin::KeyBindButton>()->key = "Nobody";
    }
  }
  app->Step(1.0 / 60);
  for (auto _ : state) app->Step(1.0 / 60);
  state.counters["controls"] = controls;
}
// Second argument 0: the same buttons without key controls, so the difference is the keys' cost.
BENCHMARK(BM_KeyHandOver)->Args({20, 0})->Args({20, 1})->Args({200, 0})->Args({200, 1})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
