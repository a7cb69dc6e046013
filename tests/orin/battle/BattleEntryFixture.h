#pragma once
// The battle as the chapter opens it: a host scene standing in for the chapter, the real
// "SpeedBattle" scene, the persistent scene with its fade and dialogs, and helpers that act as
// the player would (click the menu, answer the dialogs) on the manual clock.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "TableSetup.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "orin/battle/SpeedBattle.h"
#include "orin/battle/SpeedBattleScene.h"
#include "orin/ui/Fade.h"
#include "orin/ui/NoticeDialog.h"
#include "orin/ui/SystemScene.h"
#include "orin/ui/TopModal.h"
#include "orin/ui/YesNoDialog.h"
#include "support/PointerInput.h"
#include "support/TestApp.h"

namespace BattleTesting {

class BattleEntry : public ::testing::Test {
 protected:
  static constexpr double Frame = 0.01;
  static constexpr const char* HostScene = "Host";

  explicit BattleEntry(bool startHost = true) {
    Engine::WindowModule::Install(*app).SetHeadlessSize(320, 180);
    auto& scenes = app->scenes();
    scenes.Register(HostScene, [](Engine::Scene& scene) { Engine::GameObject::CreateRoot(scene, "Story"); });
    scenes.Register(Orin::SpeedBattles::SpeedBattleSceneName, Orin::SpeedBattles::BuildSpeedBattleScene);
    scenes.Register("Title", [](Engine::Scene& scene) { Engine::GameObject::CreateRoot(scene, "Title"); });
    Orin::SystemScene::Register(*app);
    app->resources().RegisterTemplate(Orin::YesNoDialog::AssetName, Orin::YesNoDialog::BuildTemplate);
    app->resources().RegisterTemplate(Orin::NoticeDialog::AssetName, Orin::NoticeDialog::BuildTemplate);
    if (startHost) {
      app->Start(HostScene);
      app->Step(Frame);
    }
  }
  ~BattleEntry() override { Orin::SpeedBattle::builder.reset(); }

  // The running battle's controller, if its scene is in.
  Orin::SpeedBattle* Battle() {
    Engine::Scene* scene = app->scenes().GetSceneByName(Orin::SpeedBattles::SpeedBattleSceneName);
    Engine::GameObject* root = scene ? scene->FindRoot("SpeedBattle") : nullptr;
    return root ? root->GetComponent<Orin::SpeedBattle>() : nullptr;
  }
  // Steps until a battle after the last one seen here has had its first frame and, unless
  // told otherwise, has faded in (the fade keeps the pointer off the table until then).
  Orin::SpeedBattle* NextBattle(bool shown = true) {
    EXPECT_TRUE(RunUntil([&] {
      Orin::SpeedBattle* b = Battle();
      return b && b != lastBattle.Get() && !Orin::SpeedBattle::builder && b->gameObject().activeInHierarchy();
    })) << "no new battle started";
    lastBattle = Battle();
    if (shown) {
      EXPECT_TRUE(RunUntil([] { return !Orin::Fade::Instance()->IsFading(); })) << "no fade-in";
    }
    return Battle();
  }

  // The front-most open window of that kind in any scene.
  template <class T>
  T* Window() {
    T* found = nullptr;
    auto& scenes = app->scenes();
    for (int i = 0; i < scenes.sceneCount(); ++i)
      for (Engine::GameObject* root : scenes.GetSceneAt(i)->GetRootObjects())
        if (T* t = root->GetComponent<T>(); t && !root->pendingDestroy()) found = t;
    return found;
  }
  // Waits until a window of that kind is open and its opening animation is over.
  template <class T>
  T* Opened() {
    EXPECT_TRUE(RunUntil([&] { return Window<T>() != nullptr; })) << "no window opened";
    app->RunFor(0.15, Frame);
    return Window<T>();
  }

  void Click(Engine::GameObject* target) {
    ASSERT_NE(target, nullptr);
    Engine::Rect r = Engine::RectTransform::Of(*target).worldRect();
    pointer.Click({r.x + r.width / 2, r.y + r.height / 2});
  }
  void ClickMenu(const std::string& button) { Click(Battle()->gameObject().Find("Menu/" + button)); }
  // Answers the open question with the pointer.
  void Answer(bool yes) {
    Orin::YesNoDialog* dialog = Window<Orin::YesNoDialog>();
    ASSERT_NE(dialog, nullptr);
    Click(dialog->gameObject().Find(yes ? "Window/PositiveButton" : "Window/NegativeButton"));
  }
  // The result notice's caption and message, then closes it.
  std::pair<std::string, std::string> ReadAndCloseResult() {
    Orin::NoticeDialog* notice = Opened<Orin::NoticeDialog>();
    if (!notice) return {};
    std::pair<std::string, std::string> texts{notice->caption->text(), notice->message->text()};
    Click(notice->gameObject().Find("Window/Button"));
    return texts;
  }

  // One side has played every card: the game is over at the next frame.
  void EndGame(bool allyWins) {
    auto& game = Battle()->game();
    FillPlayer(allyWins ? game.ally : game.enemy, {}, {});
    Battle()->Refresh();
  }
  std::vector<int> AllyHands() {
    std::vector<int> ids;
    for (auto& card : Battle()->game().ally.hands) ids.push_back(card ? card->id() : -1);
    return ids;
  }
  bool AutoButtonShown() { return Battle()->autoButton->gameObject().activeSelf(); }

  Engine::GameObject* HostRoot() {
    Engine::Scene* scene = app->scenes().GetSceneByName(HostScene);
    return scene ? scene->FindRoot("Story") : nullptr;
  }

  bool RunUntil(const std::function<bool()>& condition, double seconds = 20) {
    return app->RunUntil(condition, static_cast<int>(seconds / Frame), Frame);
  }

  Testing::TestApp app;
  Testing::PointerInput pointer{*app};
  Engine::Ref<Orin::SpeedBattle> lastBattle;
};

}  // namespace BattleTesting
