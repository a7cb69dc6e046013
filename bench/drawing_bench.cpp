// Frames that draw pixels: the real battle table in a 1600 × 900 window on SDL's software
// renderer (the screenless "dummy" driver gives the window a surface, as a desktop without a
// graphics card does), one frame loop step each, timed as CPU of this thread. Each prints its
// goal beside it, and "drawn" says what share of the steps really drew.
//   BM_BattleFullRedraw: every pixel drawn again (a small mark under everything comes and goes
//     each frame, so the whole frame is damaged and every draw above it made again). Goal: ≤ 1 ms.
//   BM_BattleFadeStep: the table under a full-window black layer whose opacity steps each
//     frame, as a fade or a dimmed dialog (the still table under it is kept as pixels once and
//     put back each frame). Goal: ≤ 1 ms.
//   BM_BattleOneCardMoving: one card moved a little each frame. Goal: ≤ 1 ms.
//   BM_StoryTypedCharacter: the story window typing a line over a still, one character a frame.
//     Goal: ≤ 1 ms (typing at 30 characters a second is then ≤ 3 % of a core).
//   BM_SceneChange: title to battle and back behind the fades, every frame timed. Goal: ≥ 50
//     frames a second outside the frames that build or drop a scene.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "orin/GameResources.h"
#include "orin/files/GameRecords.h"
#include "orin/battle/HandCard.h"
#include "orin/battle/SpeedAI.h"
#include "orin/battle/SpeedBattleScene.h"
#include "orin/localization/LocalizationKey.h"
#include "orin/novels/AdventureTalkSystem.h"
#include "orin/novels/Novel.h"
#include "orin/novels/SimpleTalker.h"
#include "orin/novels/StoryAssets.h"
#include "orin/novels/TalkWindow.h"
#include "orin/ui/SwitchSceneFading.h"

namespace {

using namespace Engine;

struct ScratchFolder {
  std::filesystem::path path;
  ScratchFolder() {
    path = std::filesystem::temp_directory_path() / ("orin-drawing-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

// The game in a 1600 × 900 software window, started on a scene.
struct Game {
  ScratchFolder data;
  std::unique_ptr<App> app;
  WindowModule* window = nullptr;

  explicit Game(benchmark::State& state, const char* scene) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Log::SetConsole(false);
    AppOptions options;
    options.manualClock = true;
    options.dataDirectory = data.path;
    options.logToFile = false;
    app = std::make_unique<App>(options);
    window = &WindowModule::Install(*app);
    EventSystem::Install(*app);
    if (window->headless() || window->accelerated()) {
      state.SkipWithError("no software window");
      app.reset();
      return;
    }
    SDL_SetWindowSize(window->sdlWindow(), 1600, 900);
    Orin::GameResources::Register(*app);
    app->Start(scene);
    // A player who has read the rules: the card would cover the table.
    Orin::Files::GameRecords::SetRulesSeen();
    app->RunFrames(120, 1.0 / 60);
  }
};

void Report(benchmark::State& state, Game& g, std::uint64_t drawnBefore, const char* goal) {
  state.counters["drawn"] = static_cast<double>(g.window->framesDrawn() - drawnBefore) /
                            static_cast<double>(state.iterations());
  state.counters["window_w"] = Screen::width();
  state.SetLabel(goal);
}

struct Battle : Game {
  Orin::SpeedBattles::HandCard* card = nullptr;
  GameObject* overlay = nullptr;
  GameObject* underlay = nullptr;

  explicit Battle(benchmark::State& state) : Game(state, Orin::SpeedBattles::SpeedBattleSceneName) {
    if (!app) return;
    Scene* scene = app->scenes().GetActiveScene();
    for (auto* root : scene->GetRootObjects()) {
      for (auto* ai : root->GetComponentsInChildren<Orin::SpeedBattles::SpeedAI>()) ai->SetEnabled(false);
      if (!card) card = root->GetComponentInChildren<Orin::SpeedBattles::HandCard>();
    }
    overlay = GameObject::CreateRoot(*scene, "Overlay");
    overlay->AddComponent<Canvas>()->sortingOrder = 1000;
    app->RunFrames(30, 1.0 / 60);
  }
  // A layer on top of everything, or (under) below everything.
  Image* Layer(Color colour, Vector2 size, bool under = false) {
    if (under && !underlay) {
      underlay = GameObject::CreateRoot(*app->scenes().GetActiveScene(), "Underlay");
      underlay->AddComponent<Canvas>()->sortingOrder = -1000;
    }
    GameObject* o = (under ? underlay : overlay)->CreateChild("layer");
    auto& rt = RectTransform::Of(*o);
    rt.SetSizeDelta(size);
    auto* image = o->AddComponent<Image>();
    image->SetColor(colour);
    return image;
  }
};

void BM_BattleFullRedraw(benchmark::State& state) {
  Battle b(state);
  if (!b.app) return;
  // Under everything: what is drawn over it cannot be kept from the frame before.
  GameObject* mark = &b.Layer({1, 1, 1, 1}, {4, 4}, true)->gameObject();
  b.app->RunFrames(5, 1.0 / 60);
  auto before = b.window->framesDrawn();
  bool on = false;
  for (auto _ : state) {
    mark->SetActive(on = !on);  // something appears or goes at the bottom: the whole frame is drawn again
    b.app->Step(1.0 / 60);
  }
  Report(state, b, before, "goal <= 1 ms");
}
BENCHMARK(BM_BattleFullRedraw)->Unit(benchmark::kMicrosecond);

void BM_BattleFadeStep(benchmark::State& state) {
  Battle b(state);
  if (!b.app) return;
  Image* fade = b.Layer({0, 0, 0, 0.5f}, {1920, 1080});
  b.app->RunFrames(5, 1.0 / 60);
  auto before = b.window->framesDrawn();
  int i = 0;
  for (auto _ : state) {
    fade->SetColor({0, 0, 0, 0.2f + 0.6f * static_cast<float>(i++ % 60) / 60.0f});
    b.app->Step(1.0 / 60);
  }
  Report(state, b, before, "goal <= 1 ms");
}
BENCHMARK(BM_BattleFadeStep)->Unit(benchmark::kMicrosecond);

void BM_BattleOneCardMoving(benchmark::State& state) {
  Battle b(state);
  if (!b.app || !b.card) return;
  auto& rt = RectTransform::Of(b.card->gameObject());
  const Vector2 home = rt.anchoredPosition();
  auto before = b.window->framesDrawn();
  int i = 0;
  for (auto _ : state) {
    float t = static_cast<float>(i++ % 120) / 120.0f;
    rt.SetAnchoredPosition(home + Vector2{300 * t, 200 * t});
    b.app->Step(1.0 / 60);
  }
  Report(state, b, before, "goal <= 1 ms");
}
BENCHMARK(BM_BattleOneCardMoving)->Unit(benchmark::kMicrosecond);

constexpr const char* LongLine =
    "{放課後:ほうかご}の{教室:きょうしつ}で、ノエラはトランプを{机:つくえ}に{並:なら}べて{待:ま}っていた。"
    "「スピード、{知:し}ってる？　{手札:てふだ}を{早:はや}く{出:だ}したほうが{勝:か}ち。{簡単:かんたん}でしょ」";

void BM_StoryTypedCharacter(benchmark::State& state) {
  Game g(state, "Title");
  if (!g.app) return;
  Engine::Task<Engine::Ref<Orin::Novel>> opening = Orin::Novel::Instantiate();
  g.app->RunUntil([&] { return opening.IsCompleted(); }, 60, 1.0 / 60);
  Engine::Ref<Orin::Novel> novel = opening.Result();
  if (!novel) {
    state.SkipWithError("no story window");
    return;
  }
  Orin::AdventureTalkSystem& talk = *novel->talkSystem;
  Orin::TalkWindow& window = *talk.talkWindow;
  auto say = [&] {
    talk.Talk(0, std::make_shared<Orin::SimpleTalker>(Orin::LocalizationKey::CreateRaw("ノエラ")),
              Orin::LocalizationKey::CreateRaw(LongLine), Engine::Color(1, 1, 1), 0, 0.02f)
        .Forget();
  };
  say();
  g.app->RunFrames(200, 0.02);
  say();
  auto before = g.window->framesDrawn();
  for (auto _ : state) {
    if (window.Finished()) {
      state.PauseTiming();
      say();
      state.ResumeTiming();
    }
    g.app->Step(0.02);  // one character a frame
  }
  Report(state, g, before, "goal <= 1 ms");
}
BENCHMARK(BM_StoryTypedCharacter)->Unit(benchmark::kMicrosecond);

// A scene change as the player makes it, title to battle and back: the screen fades out while
// the next scene is built, then that scene fades itself in. Every frame of it timed (CPU of this
// thread); the frames in which a scene is built or let go (the loading itself) are counted
// apart, and the rate is that of the others. Goal: >= 50 frames a second.
void BM_SceneChange(benchmark::State& state) {
  Game g(state, "Title");
  if (!g.app) return;
  auto cpuMs = [] {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
  };
  double frameMs = 0, loadMs = 0, worstMs = 0;
  int frames = 0, loads = 0;
  for (auto _ : state) {
    const bool toBattle = g.app->scenes().GetActiveScene()->name() == "Title";
    Engine::Task<> change = Orin::SwitchSceneFading::FadeOutAndSwitchSceneAsync(
        toBattle ? Orin::SpeedBattles::SpeedBattleSceneName : "Title", 0.5f);
    // The switch, and a second more for the new scene to fade itself in.
    for (int after = 0; after < 60;) {
      const int scenes = g.app->scenes().sceneCount();
      const Scene* active = g.app->scenes().GetActiveScene();
      const double t0 = cpuMs();
      g.app->Step(1.0 / 60);
      const double ms = cpuMs() - t0;
      if (g.app->scenes().sceneCount() != scenes || g.app->scenes().GetActiveScene() != active) {
        loadMs += ms;
        ++loads;
      } else {
        frameMs += ms;
        worstMs = std::max(worstMs, ms);
        ++frames;
      }
      if (change.IsCompleted()) ++after;
    }
  }
  state.counters["frames"] = frames;
  state.counters["fps"] = frameMs > 0 ? 1000.0 * frames / frameMs : 0;
  state.counters["worst_ms"] = worstMs;
  state.counters["load_ms"] = loads ? loadMs / loads : 0;
  state.SetLabel("goal >= 50 fps outside the loading");
}
BENCHMARK(BM_SceneChange)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace

BENCHMARK_MAIN();
