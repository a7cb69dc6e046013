/*
 * Starts the battle scene directly, reloads it behind a fade and checks that a new controller with
 * a different deal takes over. The fade lives in the persistent system scene, so the same object
 * can be followed across the reload. Each battle starts its own fade-in on its first frame, which
 * is why the test steps once after loading before it looks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Window.h"
#include "orin/battle/RandomProvider.h"
#include "orin/battle/SpeedBattle.h"
#include "orin/battle/SpeedBattleScene.h"
#include "orin/ui/Fade.h"
#include "orin/ui/SwitchSceneFading.h"
#include "orin/ui/SystemScene.h"
#include "support/TestApp.h"

namespace {

Orin::SpeedBattle* Battle(Engine::App& app) {
  Engine::Scene* scene = app.scenes().GetSceneByName(Orin::SpeedBattles::SpeedBattleSceneName);
  return scene ? scene->FindRoot("SpeedBattle")->GetComponent<Orin::SpeedBattle>() : nullptr;
}

// An empty slot becomes -1, so two deals can be compared slot by slot.
std::vector<int> AllyHands(Orin::SpeedBattle& battle) {
  std::vector<int> ids;
  for (auto& card : battle.game().ally.hands) ids.push_back(card ? card->id() : -1);
  return ids;
}

TEST(BattleReload, FadesInAtTheStartAndAReloadDealsANewGame) {
  Testing::TestApp app;
  Engine::WindowModule::Install(*app).SetHeadlessSize(480, 270);
  app->scenes().Register(Orin::SpeedBattles::SpeedBattleSceneName, Orin::SpeedBattles::BuildSpeedBattleScene);
  Orin::SystemScene::Register(*app);
  Orin::RandomProvider::ResetThreadRandom(7);
  app->Start(Orin::SpeedBattles::SpeedBattleSceneName);
  app->Step(0.01);
  Orin::Fade& fade = *Orin::Fade::Instance();
  EXPECT_TRUE(fade.IsFading()) << "the battle shows itself with a fade-in";

  // The Ref turns empty when its controller is destroyed, which is how the test knows that the old
  // battle has gone.
  Engine::Ref<Orin::SpeedBattle> first = Battle(*app);
  const std::vector<int> firstDeal = AllyHands(*first);
  Engine::Task<> reloading = Orin::SwitchSceneFading::FadeOutAndReload(0.5f);
  ASSERT_TRUE(app->RunUntil([&] { return reloading.IsCompleted(); }, 200, 0.01));
  reloading.Result();
  EXPECT_FALSE(first);
  // The reload finishes with the screen still fully covered; uncovering it is left to the new
  // battle.
  EXPECT_EQ(fade.Alpha(), 1);

  app->Step(0.01);  // the new controller's first frame
  Orin::SpeedBattle* second = Battle(*app);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(AllyHands(*second), firstDeal);
  EXPECT_TRUE(fade.IsFading());
  app->RunFor(0.6, 0.01);
  EXPECT_EQ(fade.Alpha(), 0);
  EXPECT_FALSE(fade.gameObject().activeSelf());
}

}  // namespace
