// Drawing and text layout speed.
//   BM_Frame/software: a 1920 × 1080 frame of 300 images and 20 labels of 40 Japanese
//     characters, drawn off-screen by SDL's software renderer (the CPU does the pixels too).
//   BM_Frame/window: the same frame in a real window with SDL's accelerated renderer when a
//     display is there (DISPLAY set); skipped otherwise.
//   BM_FrameTinySurface: the same frame with almost no pixels to fill.
//   BM_Relayout100Japanese: one layout of a Japanese label of about 100 characters that wraps.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/text/TextGenerator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "support/TestApp.h"

namespace {

using namespace Engine;

const char* kJapanese40 = "吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。何でも薄暗いじめ";

void BuildFrame(Scene& scene) {
  GameObject* root = GameObject::CreateRoot(scene, "Canvas");
  root->AddComponent<Canvas>();
  auto texture = Texture2D::Create(64, 64);
  auto sprite = Sprite::Create(texture, {0, 0, 64, 64});
  for (int i = 0; i < 300; ++i) {
    GameObject* o = root->CreateChild("image");
    auto& rt = RectTransform::Of(*o);
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetSizeDelta({96, 96});
    rt.SetAnchoredPosition({static_cast<float>(60 + (i % 20) * 90), static_cast<float>(60 + (i / 20) * 64)});
    auto* image = o->AddComponent<Image>();
    image->SetSprite(sprite);
    image->SetColor({1, 1, 1, 0.8f});
  }
  for (int i = 0; i < 20; ++i) {
    GameObject* o = root->CreateChild("label");
    auto& rt = RectTransform::Of(*o);
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetSizeDelta({1800, 50});
    rt.SetAnchoredPosition({960, static_cast<float>(40 + i * 52)});
    auto* label = o->AddComponent<Label>();
    label->SetFontSize(36);
    label->SetText(kJapanese40);
  }
}

void RunFrames(benchmark::State& state, bool windowed, int headlessWidth = 1920) {
  if (windowed && !std::getenv("DISPLAY")) {
    state.SkipWithError("no display");
    return;
  }
  Testing::TempDir dir;
  AppOptions options;
  options.headless = !windowed;
  options.manualClock = true;
  options.dataDirectory = dir.path();
  options.logToFile = false;
  App app(options);
  auto& window = WindowModule::Install(app);
  if (windowed && window.headless()) {
    state.SkipWithError("no window");
    return;
  }
  if (!windowed) window.SetHeadlessSize(headlessWidth, headlessWidth * 9 / 16);
  app.scenes().Register("Bench", BuildFrame);
  app.scenes().LoadScene("Bench");
  window.Render();  // glyphs rendered and textures uploaded once, as in a running game
  for (auto _ : state) window.Render();
  state.counters["drawCalls"] = window.lastFrame().drawCalls;
  state.counters["vertices"] = window.lastFrame().vertices;
  state.SetLabel(window.accelerated() ? "accelerated" : "software");
}

void BM_FrameSoftware(benchmark::State& state) { RunFrames(state, false); }
void BM_FrameWindow(benchmark::State& state) { RunFrames(state, true); }
// The same frame into a 192 × 108 surface: what remains is the engine's own work (walking the
// canvases, meshes, vertex conversion) and SDL's per-vertex work, with almost no pixels.
void BM_FrameTinySurface(benchmark::State& state) { RunFrames(state, false, 192); }
BENCHMARK(BM_FrameSoftware)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameTinySurface)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWindow)->Unit(benchmark::kMicrosecond);

void BM_Relayout100Japanese(benchmark::State& state) {
  std::string text;
  for (int i = 0; i < 2; ++i) text += kJapanese40;
  text += "吾輩はここで始めて人間というものを見た。";  // 100 characters in all
  TextGenerationSettings settings;
  settings.fontSize = 36;
  settings.generationExtents = {900, 600};
  TextGenerator generator(120);
  generator.Populate(text, settings);  // advances cached, as for a label already shown
  for (auto _ : state) {
    generator.Populate(text, settings);
    benchmark::DoNotOptimize(generator.characters().data());
  }
  state.counters["characters"] = generator.characterCount();
}
BENCHMARK(BM_Relayout100Japanese)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
