#include "orin/battle/SpeedBattle.h"

#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "orin/battle/AutoPlayer.h"
#include "orin/battle/BroadCaster.h"
#include "orin/battle/CardRenderer.h"
#include "orin/battle/SpeedBattleScene.h"
#include "orin/localization/LocalizationKey.h"
#include "orin/sound/MusicManager.h"
#include "orin/ui/Fade.h"
#include "orin/ui/NoticeDialog.h"
#include "orin/ui/SwitchSceneFading.h"
#include "orin/ui/YesNoDialog.h"

namespace Orin {

using SpeedBattles::Game;

namespace {
constexpr float SwitchFadeOut = 0.5f;
constexpr float LeaveFadeOut = 1.0f;
constexpr float MusicFadeOut = 1.0f;

LocalizationKey Raw(const char* text) { return LocalizationKey::CreateRaw(text); }
}  // namespace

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
  if (MusicManager* music = MusicManager::Instance()) music->Play(bgm, MusicFadeOut);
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
  StartTask(ShowResult(result)).Forget();
}

Engine::Task<> SpeedBattle::ShowResult(Game::ResultType result) {
  Engine::Ref<NoticeDialog> dialog = co_await NoticeDialog::Instantiate();
  const bool won = result == Game::ResultType::AllyWin;
  co_await dialog->Show(Raw(ResultCaption), Raw(won ? WinMessage : LoseMessage));
  if (won) {
    // Without a chapter waiting (a battle opened by itself) the win goes nowhere.
    if (completion) completion->TrySetResult(Result::Win);
  } else {
    ++loseCount;
    Retry();
  }
}

void SpeedBattle::Retry() {
  builder = Builder{difficulty_, loseCount, completion};
  // Not bound to this controller: the reload takes the controller with it.
  SwitchSceneFading::FadeOutAndReload(SwitchFadeOut).Forget();
}

Engine::Task<SpeedBattle::Result> SpeedBattle::Execute(std::int32_t difficulty) {
  Engine::CompletionSource<Result> completion;
  builder = Builder{difficulty, 0, completion};
  SwitchSceneFading::Revertable revertable = co_await SwitchSceneFading::FadeOutAndSwitchSceneAsRevertableAsync(
      SpeedBattles::SpeedBattleSceneName, SwitchFadeOut);
  // Taken up at the next Update rather than inside the battle's own call that set it.
  const Result result = co_await completion.On(Engine::Phase::Update);
  if (Fade* fade = Fade::Instance()) co_await fade->FadeOut(LeaveFadeOut);
  co_await revertable.Revert();
  co_return result;
}

Engine::Task<bool> SpeedBattle::Ask(const char* message) {
  Engine::Ref<YesNoDialog> dialog = co_await YesNoDialog::Instantiate();
  co_return co_await dialog->Show(Raw(ConfirmCaption), Raw(message), Raw(YesText), Raw(NoText));
}

void SpeedBattle::OnClickeRetryButton() { StartTask(Retrying()).Forget(); }
void SpeedBattle::OnClickedQuitButton() { StartTask(Quitting()).Forget(); }
void SpeedBattle::OnClickedAutoButton() { StartTask(Automating()).Forget(); }

// The game may have ended while the question was open: only then is `finished` looked at.
Engine::Task<> SpeedBattle::Retrying() {
  const bool yes = co_await Ask(RetryMessage);
  if (!yes || finished) co_return;
  finished = true;
  ++loseCount;  // a retry counts as a lost attempt
  Retry();
}

Engine::Task<> SpeedBattle::Quitting() {
  const bool yes = co_await Ask(QuitMessage);
  if (!yes || finished) co_return;
  finished = true;
  if (completion) completion->TrySetResult(Result::ReturnToTitle);
}

Engine::Task<> SpeedBattle::Automating() {
  const bool yes = co_await Ask(AutoMessage);
  if (!yes) co_return;
  if (autoPlayer) autoPlayer->SetEnabled(true);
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
