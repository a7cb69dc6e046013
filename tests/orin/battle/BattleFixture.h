#pragma once
// The real "SpeedBattle" scene on a headless app, with a commentator that writes down what
// it hears, and helpers to set the table and to act on it as a player would.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Window.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "orin/battle/AutoPlayer.h"
#include "orin/battle/BroadCaster.h"
#include "orin/battle/CardRenderer.h"
#include "orin/battle/RandomProvider.h"
#include "orin/battle/SpeedAI.h"
#include "orin/battle/SpeedBattle.h"
#include "orin/battle/SpeedBattleScene.h"
#include "support/PointerInput.h"
#include "support/TestApp.h"
#include "TableSetup.h"

namespace BattleTesting {

using Orin::Card;
using Orin::SpeedBattles::Game;

// Counts each notification and, for each, what the table looked like at that moment.
class RecordingBroadCaster : public Orin::SpeedBattles::BroadCaster {
 public:
  std::map<std::string, int> heard;
  std::vector<std::string> order;
  std::function<void(const std::string&)> onHeard;

  int Count(const std::string& name) const {
    auto it = heard.find(name);
    return it == heard.end() ? 0 : it->second;
  }
  void OnBattleStart() override { Hear("OnBattleStart"); }
  void OnDisturbed() override { Hear("OnDisturbed"); }
  void OnEnemyDiscarded() override { Hear("OnEnemyDiscarded"); }
  void OnAllyDiscarded() override { Hear("OnAllyDiscarded"); }
  void OnDrew() override { Hear("OnDrew"); }
  void OnSpit() override { Hear("OnSpit"); }
  void OnAllyWon() override { Hear("OnAllyWon"); }
  void OnEnemyWon() override { Hear("OnEnemyWon"); }

 private:
  void Hear(const std::string& name) {
    ++heard[name];
    order.push_back(name);
    if (onHeard) onHeard(name);
  }
};

// Slots and piles given by card id, -1 for an empty slot; stocks and piles bottom first.
struct Table {
  std::vector<int> allyHands, allyStock, enemyHands, enemyStock, pile0, pile1;
};

class BattleScene : public ::testing::Test {
 protected:
  static constexpr double Frame = 0.01;  // 10 ms: every wait of the opponent is a whole number of frames

  BattleScene() {
    // Headless: off-screen drawing and the image loaders; a small surface keeps frames cheap.
    Engine::WindowModule::Install(*app).SetHeadlessSize(480, 270);
    app->scenes().Register(Orin::SpeedBattles::SpeedBattleSceneName, Orin::SpeedBattles::BuildSpeedBattleScene);
  }
  ~BattleScene() override { Orin::SpeedBattle::builder.reset(); }

  // Loads the scene with a known deal. Nothing has run yet: the first frame is Step().
  void Load(int difficulty = 0, int lostCount = 0, int seed = 20261222) {
    Orin::RandomProvider::ResetThreadRandom(seed);
    Orin::SpeedBattle::builder = Orin::SpeedBattle::Builder{difficulty, lostCount, std::nullopt};
    Engine::Scene* scene = app->scenes().LoadScene(Orin::SpeedBattles::SpeedBattleSceneName);
    ASSERT_NE(scene, nullptr);
    Engine::GameObject* root = scene->FindRoot("SpeedBattle");
    ASSERT_NE(root, nullptr);
    battle = root->GetComponent<Orin::SpeedBattle>();
    ai = root->GetComponent<Orin::SpeedBattles::SpeedAI>();
    ASSERT_TRUE(battle && ai);
    recorder = root->AddComponent<RecordingBroadCaster>();
    battle->broadCaseter = recorder;
    ai->broadCaster = recorder;
  }

  Game& game() { return battle->game(); }

  void SetTable(const Table& t) {
    BattleTesting::FillPlayer(game().ally, t.allyHands, t.allyStock);
    BattleTesting::FillPlayer(game().enemy, t.enemyHands, t.enemyStock);
    game().discardPiles[0].clear();
    game().discardPiles[1].clear();
    for (int id : t.pile0) game().discardPiles[0].emplace_back(id);
    for (int id : t.pile1) game().discardPiles[1].emplace_back(id);
    battle->Refresh();
  }

  // Where a player would put the pointer to touch a card place.
  static Engine::Vector2 At(Orin::CardRenderer* place) { return place->transform().position().xy(); }
  Engine::Vector2 AllyHand(int i) { return At(battle->allyHands[static_cast<std::size_t>(i)].Get()); }
  Engine::Vector2 Pile(int i) { return At(battle->discardPiles[static_cast<std::size_t>(i)].Get()); }
  Engine::Vector2 AllyStock() { return At(battle->allyStockPile.Get()); }

  void Drag(Engine::Vector2 from, Engine::Vector2 to) { pointer.Drag(from, to); }

  std::vector<int> PileIds(int i) {
    std::vector<int> out;
    for (Card c : game().discardPiles[static_cast<std::size_t>(i)]) out.push_back(c.id());
    return out;
  }
  Engine::GameObject& EnemyMovingCard() { return ai->draggingCard->gameObject(); }

  // Steps frames until the condition holds; false if it never did.
  bool RunUntil(const std::function<bool()>& condition, int maxFrames = 2000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (condition()) return true;
      app->Step(Frame);
    }
    return condition();
  }

  Testing::TestApp app;
  Testing::PointerInput pointer{*app};
  Orin::SpeedBattle* battle = nullptr;
  Orin::SpeedBattles::SpeedAI* ai = nullptr;
  RecordingBroadCaster* recorder = nullptr;
};

}  // namespace BattleTesting
