#pragma once
// The whole game as it ships, on a headless app drawn at the real canvas size (1920 × 1080), with
// keys pressed at the platform: the persistent scene's key observer reads them through its
// ordinary input source and hands them to the real screens. Helpers press keys, find the open
// windows and read the drawn frame, all on the manual clock.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputModule.h"
#include "engine/render/Window.h"
#include "engine/ui/RectTransform.h"
#include "orin/GameResources.h"
#include "orin/battle/BattleKeyPlay.h"
#include "orin/battle/ChapterTask.h"
#include "orin/battle/HowToPlay.h"
#include "orin/battle/RandomProvider.h"
#include "orin/battle/SpeedBattle.h"
#include "orin/battle/SpeedBattleChapter.h"
#include "orin/battle/SpeedBattleScene.h"
#include "orin/novels/Setting.h"
#include "orin/screens/ConfigView.h"
#include "support/TestApp.h"

namespace GameTesting {

class GameByKeys : public ::testing::Test {
 protected:
  static constexpr double Frame = 0.02;
  static constexpr std::int32_t DealSeed = 20270102;

  GameByKeys() {
    window = &Engine::WindowModule::Install(*app);
    window->SetHeadlessSize(1920, 1080);
    input = &Engine::InputModule::Install(*app);
    Orin::GameResources::Register(*app);
  }
  ~GameByKeys() override {
    Orin::SpeedBattle::builder.reset();
    Orin::SpeedBattleChapters::SpeedBattleChapter::task.reset();
  }

  // The game from its first scene, as the program starts it.
  void StartGame() {
    // The same deal on every run: the games these tests play are won by the keys, and a
    // deal taken from the clock now and then gave the heroine the game.
    Orin::RandomProvider::ResetThreadRandom(DealSeed);
    app->Start(Orin::GameResources::FirstScene());
    app->Step(Frame);
  }
  // The game up to its title, the settings of the first start closed with Cancel.
  void StartAtTitle() {
    StartGame();
    ASSERT_NE(Opened<Orin::ConfigView>(), nullptr) << "the first start opens the settings";
    Press(Engine::KeyCode::Escape);
    ASSERT_TRUE(RunUntil([&] { return Window<Orin::ConfigView>() == nullptr; })) << "Cancel closes them";
  }
  // Straight into a chapter's battle (its story left out), from wherever the game is.
  Orin::SpeedBattle* StartBattle(const char* chapterName = Orin::SpeedBattleChapters::ChapterTask::Chapter1) {
    auto stored = Engine::Resources::Load<Orin::SpeedBattleChapters::ChapterTask>(chapterName);
    if (!stored) return nullptr;
    auto chapter = std::make_shared<Orin::SpeedBattleChapters::ChapterTask>(*stored);
    chapter->beforeBattleScript = nullptr;
    Orin::SpeedBattleChapters::SpeedBattleChapter::Execute(chapter);
    return ShownBattle();
  }
  // The battle once it is on screen and faded in.
  Orin::SpeedBattle* ShownBattle() {
    if (!RunUntil([&] { return Battle() && Battle()->gameObject().activeInHierarchy(); })) return nullptr;
    app->RunFor(1.2, Frame);  // the fade-in
    // A new player first gets the rules card; Cancel closes it, as it would for a player.
    if (Window<Orin::SpeedBattles::HowToPlay>()) {
      Press(Engine::KeyCode::Escape);
      if (!RunUntil([&] { return !Window<Orin::SpeedBattles::HowToPlay>(); }, 3)) return nullptr;
    }
    return Battle();
  }

  // One press of a key: down in one frame, up in the next.
  void Press(Engine::KeyCode key) {
    input->InjectKeyDown(key);
    app->Step(Frame);
    input->InjectKeyUp(key);
    app->Step(Frame);
  }
  void Hold(Engine::KeyCode key) {
    input->InjectKeyDown(key);
    app->Step(Frame);
  }
  void Release(Engine::KeyCode key) {
    input->InjectKeyUp(key);
    app->Step(Frame);
  }

  bool RunUntil(const std::function<bool()>& condition, double seconds = 30) {
    return app->RunUntil(condition, static_cast<int>(seconds / Frame), Frame);
  }

  Orin::SpeedBattle* Battle() {
    Engine::Scene* scene = app->scenes().GetSceneByName(Orin::SpeedBattles::SpeedBattleSceneName);
    Engine::GameObject* root = scene ? scene->FindRoot("SpeedBattle") : nullptr;
    return root && !root->pendingDestroy() ? root->GetComponent<Orin::SpeedBattle>() : nullptr;
  }
  Orin::SpeedBattles::BattleKeyPlay* BattleKeys() {
    Orin::SpeedBattle* battle = Battle();
    return battle ? battle->gameObject().GetComponentInChildren<Orin::SpeedBattles::BattleKeyPlay>() : nullptr;
  }

  // The front-most open window (a root object) of that kind in any scene.
  template <class T>
  T* Window() {
    T* found = nullptr;
    auto& scenes = app->scenes();
    for (int i = 0; i < scenes.sceneCount(); ++i)
      for (Engine::GameObject* root : scenes.GetSceneAt(i)->GetRootObjects())
        if (T* t = root->GetComponent<T>(); t && !root->pendingDestroy() && root->activeInHierarchy()) found = t;
    return found;
  }
  template <class T>
  T* Opened(double seconds = 10) {
    if (!RunUntil([&] { return Window<T>() != nullptr; }, seconds)) return nullptr;
    app->RunFor(0.3, Frame);  // the opening animation
    return Window<T>();
  }
  std::string ActiveScene() {
    Engine::Scene* s = app->scenes().GetActiveScene();
    return s ? s->name() : "";
  }

  // The colour drawn at a point of the canvas (origin bottom left), 0..255 per channel.
  SDL_Color PixelAt(Engine::Vector2 at) {
    SDL_Surface* pixels = window->ReadPixels();
    SDL_Color c{0, 0, 0, 0};
    if (!pixels) return c;
    const int x = static_cast<int>(std::lround(at.x * pixels->w / 1920.0f));
    const int y = static_cast<int>(std::lround((1080 - at.y) * pixels->h / 1080.0f));
    if (x >= 0 && y >= 0 && x < pixels->w && y < pixels->h) {
      const auto* row = static_cast<const std::uint8_t*>(pixels->pixels) + y * pixels->pitch;
      c = {row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
    }
    SDL_FreeSurface(pixels);
    return c;
  }
  // Whether the keys' gold frame is drawn just left of the object's rectangle, where the
  // selection highlight puts its left edge.
  bool FramedOnScreen(Engine::GameObject& object) {
    const Engine::Rect r = Engine::RectTransform::Of(object).worldRect();
    const SDL_Color c = PixelAt({r.xMin() - 11, r.center().y});
    // The highlight's gold, #E8CF8F.
    return std::abs(c.r - 232) < 24 && std::abs(c.g - 207) < 24 && std::abs(c.b - 143) < 24;
  }

  Testing::TestApp app;
  Engine::WindowModule* window = nullptr;
  Engine::InputModule* input = nullptr;
};

}  // namespace GameTesting
