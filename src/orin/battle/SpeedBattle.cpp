#include "orin/battle/SpeedBattle.h"

#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "orin/battle/AutoPlayer.h"
#include "orin/battle/BroadCaster.h"
#include "orin/battle/CardRenderer.h"
#include "orin/ui/Fade.h"

namespace Orin {

using SpeedBattles::Game;

std::optional<SpeedBattle::Builder> SpeedBattle::builder;

// Every load of the scene deals anew.
SpeedBattle::SpeedBattle() : game_(std::make_unique<Game>()) {}
SpeedBattle::~SpeedBattle() = default;

void SpeedBattle::Start() {
  if (builder) {
    completion = builder->completion;
    difficulty_ = builder->difficulty;
    loseCount = builder->lostCount;
  }
  builder.reset();
  Refresh();
  // From the fourth attempt on, the player may let the game play for them.
  if (autoButton) autoButton->gameObject().SetActive(loseCount > 2);
  // The scene arrives behind a covered screen (or, first of all, a clear one) and shows itself.
  if (Fade* fade = Fade::Instance()) fade->FadeIn(FadeBase::FadeInDuration).Forget();
}

void SpeedBattle::Update() {
  if (auto result = game_->Result()) Finish(*result);
}

void SpeedBattle::Finish(Game::ResultType result) {
  if (finished) return;
  finished = true;
  if (broadCaseter) {
    if (result == Game::ResultType::EnemyWin)
      broadCaseter->OnEnemyWon();
    else
      broadCaseter->OnAllyWon();
  }
  // The result dialog and the hand-back to the chapter come with the chapter runner.
}

void SpeedBattle::ShowEmpty(CardRenderer* renderer) {
  if (!renderer) return;
  if (Engine::Image* image = renderer->image()) image->SetSprite(emptySlot);
}

void SpeedBattle::Refresh() {
  Game& g = *game_;
  for (std::size_t i = 0; i < 2; ++i) {
    CardRenderer* pile = discardPiles[i].Get();
    if (!g.discardPiles[i].empty()) {
      if (pile) pile->Set(g.discardPiles[i].back(), false);
    } else {
      ShowEmpty(pile);
    }
  }
  auto showHands = [&](const Game::Player& player, std::array<Engine::Ref<CardRenderer>, 4>& renderers) {
    for (std::size_t i = 0; i < 4; ++i) {
      CardRenderer* slot = renderers[i].Get();
      if (player.hands[i]) {
        if (slot) slot->Set(*player.hands[i], false);
      } else {
        ShowEmpty(slot);
      }
    }
  };
  showHands(g.ally, allyHands);
  showHands(g.enemy, enemyHands);
  auto showStock = [&](const Game::Player& player, CardRenderer* renderer) {
    if (!player.stockPile.empty()) {
      if (renderer) renderer->Set(player.stockPile.back(), true);  // recorded, shown face down
    } else {
      ShowEmpty(renderer);
    }
  };
  showStock(g.ally, allyStockPile.Get());
  showStock(g.enemy, enemyStockPile.Get());

  if (Engine::Label* label = helpLabel.Get()) {
    if (g.CanSpit()) {
      label->gameObject().SetActive(true);
      label->SetText(SpitHint);
    } else if (g.ally.CanDraw()) {
      label->gameObject().SetActive(true);
      label->SetText(DrawHint);
    } else {
      label->gameObject().SetActive(false);
    }
  }
}

void SpeedBattle::OnDroppedStockPileToHand(int handIndex) {
  if (!game_->ally.CanDraw(handIndex)) return;
  game_->ally.Draw(handIndex);
  Refresh();
}

void SpeedBattle::OnDroppedHandToDiscardPile(int handIndex, int discardIndex) {
  Game& g = *game_;
  if (g.CanSpit() && g.ally.stockPile.empty()) {
    // Without stock, the player's half of a spit is any card onto either pile.
    g.DiscardAllyHand(handIndex, discardIndex);
    g.SpitByEnemy();
    if (broadCaseter) broadCaseter->OnSpit();
    Refresh();
  } else if (g.CanDiscardAllyHand(handIndex, discardIndex)) {
    if (broadCaseter) broadCaseter->OnAllyDiscarded();
    g.DiscardAllyHand(handIndex, discardIndex);
    Refresh();
  }
  // Anything else is refused without a word; the card stays in its slot.
}

void SpeedBattle::OnDroppedStockPileToDiscardPile(int discardPileIndex) {
  // The stock is spat onto the player's own side only.
  if (discardPileIndex == Game::EnemyDiscardPile) return;
  Game& g = *game_;
  if (!g.CanSpit() || g.ally.stockPile.empty()) return;
  g.SpitPileByAlly();
  g.SpitByEnemy();
  if (broadCaseter) broadCaseter->OnSpit();
  Refresh();
}

Engine::Vector3 SpeedBattle::ScreenToWorldPoint(Engine::Vector2 screenPosition) const {
  if (Engine::Canvas* c = canvas.Get()) return c->ScreenToWorldPoint(screenPosition);
  return Engine::Vector3(Engine::Screen::ScreenToCanvas(screenPosition));
}

}  // namespace Orin
