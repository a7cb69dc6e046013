// All sixteen portraits side by side, drawn by the engine as the game draws them: each must
// come out as a picture (not missing, not blank). With ORIN_SHOT_DIR set, the sheet is also
// written there as portrait_sheet.png, to be looked at.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "orin/novels/Portrait.h"
#include "support/TestApp.h"

namespace {

const bool kScreenlessDrivers = [] {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return true;
}();

constexpr Engine::Color Felt{0.09f, 0.36f, 0.22f, 1};

// Top row the waist-up pictures, bottom row the close-ups, in the set's order.
Engine::Rect Cell(std::size_t index) {
  const float x = 240.0f * static_cast<float>(index / 2);
  return index % 2 == 0 ? Engine::Rect{x + 4, 500, 232, 290} : Engine::Rect{x + 4, 200, 232, 232};
}

TEST(PortraitSheet, EveryPictureIsDrawn) {
  Testing::TestApp app;
  auto& window = Engine::WindowModule::Install(*app);
  window.SetHeadlessSize(1920, 1080);
  Orin::Portrait::Register(app->resources());
  Engine::Scene& scene = app.LoadEmptyScene();
  Engine::GameObject* root = Engine::GameObject::CreateRoot(scene, "Sheet");
  root->AddComponent<Engine::Canvas>();
  Engine::RectTransform::Of(*root);
  Engine::GameObject* back = root->CreateChild("Felt");
  Engine::RectTransform::Of(*back).StretchToParent();
  back->AddComponent<Engine::Image>()->SetColor(Felt);

  auto portrait = Orin::Portrait::Instance();
  for (std::size_t i = 0; i < Orin::Portrait::Count; ++i) {
    Engine::GameObject* cell = root->CreateChild(std::string(Orin::Portrait::FileNames[i]));
    auto& rt = Engine::RectTransform::Of(*cell);
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    const Engine::Rect r = Cell(i);
    rt.SetSizeDelta({r.width, r.height});
    rt.SetAnchoredPosition({r.x, r.y});
    auto* image = cell->AddComponent<Engine::Image>();
    image->SetPreserveAspect(true);
    image->SetSprite(portrait->images[i]->Sprite());
    ASSERT_TRUE(portrait->images[i]->Sprite()) << Orin::Portrait::FileNames[i];
  }
  app->RunFrames(2);
  window.Render();

  SDL_Surface* shot = window.ReadPixels();
  ASSERT_NE(shot, nullptr);
  // Her face sits in the upper middle of every cell; the felt must not show through there.
  for (std::size_t i = 0; i < Orin::Portrait::Count; ++i) {
    const Engine::Rect r = Cell(i);
    const int x = static_cast<int>(r.x + r.width / 2);
    const int y = 1080 - static_cast<int>(r.y + r.height * (i % 2 == 0 ? 0.72f : 0.5f));
    const auto* p = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch + x * 4;
    EXPECT_GT(p[0], 200) << Orin::Portrait::FileNames[i] << " shows no skin at its face";
  }
  SDL_FreeSurface(shot);
  if (const char* dir = std::getenv("ORIN_SHOT_DIR"); dir && *dir) {
    EXPECT_TRUE(window.Screenshot(std::filesystem::path(dir) / "portrait_sheet.png"));
  }
}

}  // namespace
