#include "orin/battle/SpeedAI.h"

#include <exception>

#include "engine/async/Awaitables.h"
#include "engine/base/Log.h"
#include "engine/ui/Image.h"
#include "orin/battle/BroadCaster.h"
#include "orin/battle/CardRenderer.h"
#include "orin/battle/Game.h"
#include "orin/battle/SpeedBattle.h"
#include "orin/tweens/Tween.h"

namespace Orin::SpeedBattles {

namespace {
constexpr int FirstWaitMs = 500;
constexpr int AfterDiscardMs = 1000;
constexpr int DrawStepMs = 200;
constexpr float FlightSeconds = 0.5f;
}  // namespace

float SpeedAI::DelayBoostFor(std::int32_t difficulty) {
  if (difficulty == 0) return 1.0f;
  if (difficulty == 1) return 0.8f;
  return 0.6f;
}

int SpeedAI::Wait(std::int32_t difficulty, int baseMilliseconds) {
  return static_cast<int>(DelayBoostFor(difficulty) * static_cast<float>(baseMilliseconds));
}

std::int32_t SpeedAI::Difficulty() const { return battle ? battle->Difficulty() : 0; }
float SpeedAI::DelayBoost() const { return DelayBoostFor(Difficulty()); }

SpeedAI::Search SpeedAI::SearchHandToDiscard(const Game& game) {
  for (int h = 0; h < Game::HandCount; ++h)
    for (int p = 0; p < 2; ++p)
      if (game.CanDiscardEnemyHand(h, p)) return {true, h, p};
  return {};
}

void SpeedAI::Update() {
  if (!announced_) {
    announced_ = true;
    if (broadCaster) broadCaster->OnBattleStart();
  }
  if (processing_ || !battle || battle->game().Result()) return;
  // Bound to us: destroying the battle cancels the cycle where it waits.
  StartTask(Process()).Forget();
}

Engine::Task<> SpeedAI::Process() {
  try {
    co_await RunCycle();
  } catch (const Engine::OperationCanceledException&) {
    co_return;  // the app is shutting down
  } catch (const std::exception& e) {
    Engine::Log::Exception(e);
    // A failed cycle must not freeze her for the rest of the battle.
    processing_ = false;
  }
}

Engine::Task<> SpeedAI::RunCycle() {
  processing_ = true;
  co_await Engine::Delay(Wait(Difficulty(), FirstWaitMs));

  Search search = SearchHandToDiscard(battle->game());
  if (search.found) {
    const int h = search.handIndex, p = search.pileIndex;
    co_await Engine::Delay(Wait(Difficulty(), FirstWaitMs));
    // The card stays in her slot in the game while it flies.
    Engine::Vector3 target = battle->discardPiles[static_cast<std::size_t>(p)]->transform().position();
    co_await DragCard(battle->enemyHands[static_cast<std::size_t>(h)]->image(), target);
    Game& game = battle->game();
    if (game.CanDiscardEnemyHand(h, p)) {
      if (broadCaster) broadCaster->OnEnemyDiscarded();
      game.DiscardEnemyHand(h, p);
      battle->figures.EnemyPlayed();
      battle->Refresh();
    } else if (broadCaster) {
      // The player changed the pile's top, or a spit took the card, while it flew.
      broadCaster->OnDisturbed();
    }
    co_await Engine::Delay(Wait(Difficulty(), AfterDiscardMs));
    processing_ = false;
    co_return;
  }

  if (battle->game().enemy.CanDraw()) {
    if (broadCaster) broadCaster->OnDrew();
    for (int i = 0; i < Game::HandCount; ++i) {
      if (!battle->game().enemy.CanDraw(i)) continue;
      co_await Engine::Delay(Wait(Difficulty(), DrawStepMs));
      Engine::Vector3 target = battle->enemyHands[static_cast<std::size_t>(i)]->transform().position();
      co_await DragCard(battle->enemyStockPile->image(), target);
      battle->game().enemy.Draw(i);
      battle->Refresh();
      co_await Engine::Delay(Wait(Difficulty(), DrawStepMs));
    }
  }
  // Stuck or done: the next frame starts a new cycle, which waits before it looks again.
  processing_ = false;
}

Engine::Task<> SpeedAI::DragCard(Engine::Image* from, Engine::Vector3 to) {
  Engine::Ref<Engine::Image> moving = draggingCard;
  if (!moving || !from) co_return;
  moving->gameObject().SetActive(true);
  moving->SetSprite(from->sprite());
  auto tween = Orin::Tween::Move(&moving->gameObject(), DelayBoost() * FlightSeconds, true)
                   ->From(from->transform().position())
                   ->To(to);
  auto how = co_await tween->FinishTask();
  if (how != Orin::Tweens::Task::FinishType::DestroyedTarget && moving) moving->gameObject().SetActive(false);
}

}  // namespace Orin::SpeedBattles
