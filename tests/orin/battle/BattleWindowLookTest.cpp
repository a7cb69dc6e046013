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

}  // namespace
