// The story window: a frame while a long line with ruby types, and opening the window until
// its first line shows, both on the real window built from its asset, with the real fonts.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioModule.h"
#include "engine/base/Time.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Label.h"
#include "orin/common/Utf.h"
#include "orin/input/DefaultKeyAssign.h"
#include "orin/novels/AdventureTalkSystem.h"
#include "orin/novels/A.h"
#include "orin/novels/BeforeA.h"
#include "orin/novels/BeforeB.h"
#include "orin/novels/BeforeC.h"
#include "orin/novels/B.h"
#include "orin/novels/C.h"
#include "orin/novels/NovelHistory.h"
#include "orin/novels/Novel.h"
#include "orin/novels/Script.h"
#include "orin/novels/SimpleTalker.h"
#include "orin/novels/TalkWindow.h"
#include "orin/sound/MixerManager.h"
#include "orin/text/RubyText.h"
#include "orin/ui/SystemScene.h"
#include "support/TestApp.h"

namespace {

using Orin::LocalizationKey;

// 120 body characters with six ruby groups, the longest line the window types.
const char* const LongLine =
    "{放課後:ほうかご}の{教室:きょうしつ}には、もう、誰も残っていなかった。窓から差し込む{夕日:ゆうひ}が、"
    "机の上に長い影を落としている。「ねえ、まだ帰らないの？」と声をかけてきたのは{彼女:かのじょ}だった。"
    "私は読みかけの本を閉じて、少しだけ考えるふりをした。{今日:きょう}こそ{勝:か}つと心の中で強く誓う。";

class OneLine : public Orin::Novels::Script {
 protected:
  Orin::Generator<Orin::Novels::CommandPtr> Execute() const override {
    co_yield Talk(LocalizationKey::CreateRaw("ノエラ"), LocalizationKey::CreateRaw(LongLine), Engine::Color(1, 1, 1),
                  nullptr, nullptr, false);
  }
};

struct StoryApp {
  Testing::TempDir dir;
  std::unique_ptr<Engine::App> app;

  explicit StoryApp(benchmark::State& state) {
    if (!Engine::FontLibrary::Instance().available()) {
      state.SkipWithError("the Noto Sans CJK fonts are not installed");
      return;
    }
    Engine::AppOptions options;
    options.headless = true;
    options.manualClock = true;
    options.dataDirectory = dir.path();
    options.logToFile = false;
    app = std::make_unique<Engine::App>(options);
    // The clips' loader, as the game has it: her lines load their voices, and the history
    // gives those lines their voice buttons.
    Engine::AudioOptions audio;
    audio.openDevice = false;
    Engine::AudioModule::Install(*app, audio);
    auto& resources = app->resources();
    resources.Register<Orin::MixerManager>("MixerManager", Orin::MixerManager::Create);
    resources.Register<Orin::KeyAssign>(Orin::DefaultKeyAssignName, [] { return Orin::MakeDefaultKeyAssign(); });
    resources.RegisterTemplate(Orin::Novel::AssetName, Orin::Novel::BuildTemplate);
    app->scenes().Register("Story", [](Engine::Scene&) {});
    Orin::SystemScene::Register(*app);
    app->Start("Story");
    app->Step(1.0 / 60);
  }

  Engine::Ref<Orin::Novel> Open() {
    Engine::Task<Engine::Ref<Orin::Novel>> opening = Orin::Novel::Instantiate();
    app->RunUntil([&] { return opening.IsCompleted(); }, 10, 1.0 / 60);
    return opening.Result();
  }
};

// What a drawn frame asks of the talk window's labels: their layout, glyph quads and effects.
void BuildMeshes(Orin::TalkWindow& window) {
  benchmark::DoNotOptimize(window.messageLabel->mesh().vertices().data());
  benchmark::DoNotOptimize(window.rubyLabel->gameObject().GetComponent<Engine::Label>()->mesh().vertices().data());
}

// One frame in which the next character of a 120-character line appears: the whole frame of
// the app (the typing step, the talk system's check, every other component of the window and
// the persistent scene) plus the meshes of both labels. Arg 1: the line also shakes.
void BM_TalkWindowTypingFrame(benchmark::State& state) {
  StoryApp s(state);
  if (!s.app) return;
  Engine::Ref<Orin::Novel> novel = s.Open();
  Orin::AdventureTalkSystem& talk = *novel->talkSystem;
  Orin::TalkWindow& window = *talk.talkWindow;
  const float shake = state.range(0) ? 0.05f : 0;
  auto say = [&] {
    talk.Talk(0, std::make_shared<Orin::SimpleTalker>(LocalizationKey::CreateRaw("ノエラ")),
              LocalizationKey::CreateRaw(LongLine), Engine::Color(1, 1, 1), shake, 0.02f)
        .Forget();
  };
  say();
  for (int i = 0; i < 130; ++i) s.app->Step(0.02);  // every glyph made once, as after the first line
  say();
  for (auto _ : state) {
    if (window.Finished()) {
      state.PauseTiming();
      say();
      state.ResumeTiming();
    }
    s.app->Step(0.02);  // one character a frame
    BuildMeshes(window);
  }
  state.counters["steps"] = static_cast<double>(window.progressingTexts.size());
}
BENCHMARK(BM_TalkWindowTypingFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// From a warm start (the window asset loaded and its fonts ready once before): Instantiate,
// Show, and the frames until the first character of the first line is drawn.
void BM_NovelInstantiateToFirstLine(benchmark::State& state) {
  StoryApp s(state);
  if (!s.app) return;
  OneLine script;
  auto once = [&] {
    Engine::Ref<Orin::Novel> novel = s.Open();
    Engine::Task<> shown = novel->Show(script, false);
    Orin::TalkWindow& window = *novel->talkSystem->talkWindow;
    while (window.messageLabel->text().empty()) s.app->Step(1.0 / 60);
    BuildMeshes(window);
    return novel;
  };
  Engine::Ref<Orin::Novel> warm = once();
  Engine::Object::Destroy(&warm->gameObject());
  s.app->Step(1.0 / 60);
  for (auto _ : state) {
    Engine::Ref<Orin::Novel> novel = once();
    state.PauseTiming();
    Engine::Object::Destroy(&novel->gameObject());
    s.app->Step(1.0 / 60);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_NovelInstantiateToFirstLine)->Unit(benchmark::kMillisecond);

// Opening the history at the last line of the game's longest scene, every line of it read:
// the entries made (name, text wrapped with its ruby, voice button), laid out, scrolled to the
// line, and the meshes of their labels built, as the first frame after the press draws them.
void BM_HistoryOpenAtTheLastLine(benchmark::State& state) {
  StoryApp s(state);
  if (!s.app) return;
  std::vector<std::shared_ptr<Orin::Novels::Script>> scripts = {
      Orin::Novels::BeforeA::Create(), Orin::Novels::A::Create(), Orin::Novels::BeforeB::Create(),
      Orin::Novels::B::Create(),       Orin::Novels::BeforeC::Create(), Orin::Novels::C::Create()};
  Orin::Novels::CompiledScript longest;
  for (const auto& script : scripts) {
    Orin::Novels::CompiledScript compiled = script->Compile();
    if (compiled.records().size() > longest.records().size()) longest = std::move(compiled);
  }
  // A window that has shown every line, as after reading the whole scene.
  auto readThrough = [&] {
    Engine::Ref<Orin::Novel> novel = s.Open();
    novel->Show(longest, false).Forget();
    for (std::size_t r = 0; r < longest.records().size(); ++r) novel->OnSliderValueChanged(static_cast<float>(r));
    s.app->Step(1.0 / 60);
    return novel;
  };
  auto open = [&](Orin::Novel& novel) {
    novel.OnClickedHistoryButton();
    s.app->Step(1.0 / 60);
    for (const auto& entry : novel.history->entries()) {
      benchmark::DoNotOptimize(entry.message->mesh().vertices().data());
      if (entry.name) benchmark::DoNotOptimize(entry.name->mesh().vertices().data());
    }
  };
  auto close = [&](Engine::Ref<Orin::Novel> novel) {
    Engine::Object::Destroy(&novel->gameObject());
    s.app->Step(1.0 / 60);
  };
  {
    Engine::Ref<Orin::Novel> warm = readThrough();  // the fonts' glyphs made once
    open(*warm);
    close(warm);
  }
  std::size_t lines = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Engine::Ref<Orin::Novel> novel = readThrough();
    state.ResumeTiming();
    open(*novel);
    state.PauseTiming();
    lines = novel->history->entries().size();
    close(novel);
    state.ResumeTiming();
  }
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_HistoryOpenAtTheLastLine)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
