// The battle table drawn into a real window on the software path (SDL's screenless driver
// gives the window a surface as a desktop would) looks as the off-screen drawing does, after
// frames that redrew only the part that changed.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Window.h"
#include "engine/ui/RectTransform.h"
#include "orin/battle/CardRenderer.h"
#include "orin/battle/RandomProvider.h"
#include "orin/battle/SpeedAI.h"
#include "orin/battle/SpeedBattle.h"
#include "orin/battle/SpeedBattleScene.h"
#include "support/TestApp.h"

namespace {

using namespace Engine;

const bool kScreenlessDrivers = [] {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return true;
}();

struct Shot {
  int w = 0, h = 0;
  std::vector<Uint8> rgba;
};

// The table after a second of play with one card dragged out and back; `windowed` draws into
// a window, else off-screen at `size`, drawn whole once more at the end.
Shot TableAfterPlay(bool windowed, Vector2Int size) {
  Testing::TempDir dir;
  AppOptions options;
  options.headless = !windowed;
  options.manualClock = true;
  options.dataDirectory = dir.path();
  options.logToFile = false;
  options.workerThreads = 2;
  App app(options);
  auto& window = WindowModule::Install(app);
  EXPECT_EQ(window.headless(), !windowed);
  EXPECT_FALSE(window.accelerated());
  if (!windowed) window.SetHeadlessSize(size.x, size.y);
  app.scenes().Register(Orin::SpeedBattles::SpeedBattleSceneName, Orin::SpeedBattles::BuildSpeedBattleScene);
  Orin::RandomProvider::ResetThreadRandom(20261224);
  Orin::SpeedBattle::builder = Orin::SpeedBattle::Builder{0, 0, std::nullopt};
  Scene* scene = app.scenes().LoadScene(Orin::SpeedBattles::SpeedBattleSceneName);
  GameObject* root = scene->FindRoot("SpeedBattle");
  root->GetComponent<Orin::SpeedBattles::SpeedAI>()->SetEnabled(false);  // the same table each time
  app.RunFrames(60, 0.01);
  auto* card = root->GetComponent<Orin::SpeedBattle>()->allyHands[0].Get();
  auto& rt = RectTransform::Of(card->gameObject());
  const Vector2 home = rt.anchoredPosition();
  for (int i = 1; i <= 10; ++i) {
    rt.SetAnchoredPosition(home + Vector2{37.0f * i, 23.0f * i});
    app.Step(0.01);
  }
  rt.SetAnchoredPosition(home);
  app.RunFrames(40, 0.01);
  Orin::SpeedBattle::builder.reset();
  if (!windowed) window.SetHeadlessSize(size.x, size.y);  // a fresh surface: everything drawn again
  SDL_Surface* pixels = window.ReadPixels();
  Shot shot;
  if (!pixels) return shot;
  shot.w = pixels->w;
  shot.h = pixels->h;
  for (int y = 0; y < pixels->h; ++y) {
    auto* row = static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch;
    shot.rgba.insert(shot.rgba.end(), row, row + pixels->w * 4);
  }
  SDL_FreeSurface(pixels);
  return shot;
}

TEST(BattleWindowLook, TheSoftwareWindowMatchesTheOffScreenDrawing) {
  Shot window = TableAfterPlay(true, {});
  ASSERT_GT(window.w, 0);
  Shot offscreen = TableAfterPlay(false, {window.w, window.h});
  ASSERT_EQ(offscreen.w, window.w);
  ASSERT_EQ(offscreen.h, window.h);
  int differing = 0, worst = 0;
  for (std::size_t i = 0; i < window.rgba.size(); i += 4)
    for (int c = 0; c < 3; ++c) {
      int d = std::abs(window.rgba[i + c] - offscreen.rgba[i + c]);
      worst = std::max(worst, d);
      if (d > 2) {
        ++differing;
        break;
      }
    }
  const int total = window.w * window.h;
  EXPECT_LE(differing, total / 1000) << "pixels off by more than 2 of 255 (worst " << worst << ")";
  EXPECT_LE(worst, 48);
}

// Pictures are drawn from copies made at the window's scale, text is laid out at the window's
// pixels: the table drawn in a 1600 × 900 window looks like the 1920 × 1080 canvas scaled down.
TEST(BattleWindowLook, DrawingAtWindowScaleMatchesTheCanvasScaledDown) {
  Shot canvas = TableAfterPlay(false, {1920, 1080});
  Shot window = TableAfterPlay(false, {1600, 900});
  ASSERT_EQ(canvas.w, 1920);
  ASSERT_EQ(window.w, 1600);
  SDL_Surface* big = SDL_CreateRGBSurfaceWithFormatFrom(canvas.rgba.data(), canvas.w, canvas.h, 32, canvas.w * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
  SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, window.w, window.h, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_TRUE(big && scaled);
  ASSERT_EQ(SDL_SoftStretchLinear(big, nullptr, scaled, nullptr), 0);
  double sum = 0;
  int far = 0;
  for (int y = 0; y < window.h; ++y) {
    const auto* row = static_cast<const Uint8*>(scaled->pixels) + y * scaled->pitch;
    for (int x = 0; x < window.w; ++x) {
      int worst = 0;
      for (int c = 0; c < 3; ++c) {
        int d = std::abs(row[x * 4 + c] - window.rgba[(static_cast<std::size_t>(y) * window.w + x) * 4 + c]);
        sum += d;
        worst = std::max(worst, d);
      }
      far += worst > 32;
    }
  }
  SDL_FreeSurface(big);
  SDL_FreeSurface(scaled);
  const double pixels = static_cast<double>(window.w) * window.h;
  const double mean = sum / (pixels * 3);
  // Glyph and card edges fall on other pixels (the cards and the text are drawn afresh at the
  // window's size, not scaled); nothing else may differ.
  EXPECT_LE(mean, 3.0) << "mean difference per channel";
  EXPECT_LE(far / pixels, 0.03) << far << " pixels differ by more than 32 of 255";
}

}  // namespace
