#include "orin/battle/SpeedBattle.h"

#include <string>

#include "engine/base/Time.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "orin/battle/AutoPlayer.h"
#include "orin/battle/BroadCaster.h"
#include "orin/battle/CardRenderer.h"
#include "orin/battle/HowToPlay.h"
#include "orin/battle/SpeedBattleScene.h"
#include "orin/files/GameRecords.h"
#include "orin/localization/Localization.h"
#include "orin/localization/LocalizationKey.h"
#include "orin/sound/MusicManager.h"
#include "orin/ui/Fade.h"
#include "orin/ui/NoticeDialog.h"
#include "orin/ui/SwitchSceneFading.h"
#include "orin/ui/YesNoDialog.h"
#include "orin/sound/InterfaceSounds.h"

namespace Orin {

using SpeedBattles::Carried;
using SpeedBattles::DropPlace;
using SpeedBattles::Game;
using SpeedBattles::Refusal;

namespace {
constexpr float SwitchFadeOut = 0.5f;
constexpr float LeaveFadeOut = 1.0f;
constexpr float MusicFadeOut = 1.0f;

LocalizationKey Raw(const char* text) { return LocalizationKey::CreateRaw(text); }

// A text of the table; nothing before the table exists (a battle opened without the game).
std::string TableText(const LocalizationKey& key) { return Localization::Exists() ? key.Localize() : std::string(); }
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
    chapter_ = builder->chapter;
  }
  builder.reset();
  figures.Start(Engine::Time::time());
  const bool lastMatch = chapter_ == LastChapter && lastChapterBgm;
  if (MusicManager* music = MusicManager::Instance()) music->Play(lastMatch ? lastChapterBgm : bgm, MusicFadeOut);
  Refresh();
  // From the fourth attempt on, the player may let the game play for them.
  if (autoButton) autoButton->gameObject().SetActive(loseCount > 2);
  // The scene arrives behind a covered screen (or, first of all, a clear one) and shows itself.
  if (Fade* fade = Fade::Instance()) fade->FadeIn(FadeBase::FadeInDuration).Forget();
  // A new player's first battle opens with the rules card; the table waits for the opening
  // spit, so nothing is missed meanwhile.
  StartTask(SpeedBattles::HowToPlay::ShowFirstTime()).Forget();
}

void SpeedBattle::Update() {
  if (auto result = game_->Result()) Finish(*result);
  // The reason of a refused drop gives way to the usual hint after a moment.
  if (refusalHint_ && Engine::Time::time() >= refusalHintUntil_) {
    refusalHint_ = nullptr;
    ShowHint();
  }
}

void SpeedBattle::Finish(Game::ResultType result) {
  if (finished) return;
  finished = true;
  figures.End(Engine::Time::time());
  if (result == Game::ResultType::AllyWin)
    Files::GameRecords::RecordWin(chapter_, figures.Seconds(Engine::Time::time()));
  else
    Files::GameRecords::RecordLoss(chapter_);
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
  InterfaceSounds::Play(won ? InterfaceSounds::Win : InterfaceSounds::Lose);
  co_await dialog->Show(Raw(ResultCaption), Raw(won ? WinMessage : LoseMessage), FiguresText());
  if (won) {
    // Without a chapter waiting (a battle opened by itself) the win goes nowhere.
    if (completion) completion->TrySetResult(Result::Win);
  } else {
    ++loseCount;
    Retry();
  }
}

std::string SpeedBattle::FiguresText() const {
  const double now = Engine::Time::time();
  auto number = [](std::int32_t n) { return Raw(std::to_string(n).c_str()); };
  const std::pair<const char*, LocalizationKey::Args> lines[] = {
      {"Result.Time", {{"{time}", Raw(SpeedBattles::BattleFigures::FormatTime(figures.Seconds(now)).c_str())}}},
      {"Result.Cards", {{"{ally}", number(figures.allyCards)}, {"{enemy}", number(figures.enemyCards)}}},
      {"Result.Spits", {{"{spits}", number(figures.spits)}}},
      {"Result.Run", {{"{run}", number(figures.longestRun)}}},
  };
  std::string text;
  for (const auto& [key, args] : lines) {
    if (!text.empty()) text += "\n";
    if (!Localization::Exists()) break;
    text += TableText(LocalizationKey(key, args));
  }
  return text;
}

void SpeedBattle::Retry() {
  builder = Builder{difficulty_, loseCount, completion, chapter_};
  // Not bound to this controller: the reload takes the controller with it.
  SwitchSceneFading::FadeOutAndReload(SwitchFadeOut).Forget();
}

Engine::Task<SpeedBattle::Result> SpeedBattle::Execute(std::int32_t difficulty, std::int32_t chapter) {
  Engine::CompletionSource<Result> completion;
  builder = Builder{difficulty, 0, completion, chapter};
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
void SpeedBattle::OnClickedRulesButton() { StartTask(SpeedBattles::HowToPlay::Show()).Forget(); }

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

  ShowCounts();
  ShowHint();
}

void SpeedBattle::ShowCounts() {
  const Game& g = *game_;
  auto show = [](const Engine::Ref<Engine::Label>& label, std::size_t count) {
    if (Engine::Label* l = label.Get()) l->SetText(std::to_string(count));
  };
  auto left = [](const Game::Player& p) {
    std::size_t n = p.stockPile.size();
    for (const auto& slot : p.hands) n += slot.has_value();
    return n;
  };
  show(allyStockCount, g.ally.stockPile.size());
  show(enemyStockCount, g.enemy.stockPile.size());
  show(allyCardsLeft, left(g.ally));
  show(enemyCardsLeft, left(g.enemy));
  // An empty stock shows no number over its empty place.
  auto badge = [](const Engine::Ref<Engine::Label>& label, bool shown) {
    if (Engine::Label* l = label.Get())
      if (Engine::Transform* parent = l->transform().parent()) parent->gameObject().SetActive(shown);
  };
  badge(allyStockCount, !g.ally.stockPile.empty());
  badge(enemyStockCount, !g.enemy.stockPile.empty());
}

void SpeedBattle::ShowHint() {
  Engine::Label* label = helpLabel.Get();
  if (!label) return;
  const Game& g = *game_;
  if (refusalHint_) {
    label->gameObject().SetActive(true);
    label->SetText(TableText(LocalizationKey(refusalHint_)));
  } else if (g.CanSpit()) {
    label->gameObject().SetActive(true);
    label->SetText(SpitHint);
  } else if (g.ally.CanDraw()) {
    label->gameObject().SetActive(true);
    label->SetText(DrawHint);
  } else {
    label->gameObject().SetActive(false);
  }
}

void SpeedBattle::BeginCarry(Carried carried) {
  carried_ = carried;
  dropOutcome_ = DropOutcome::None;
}

SpeedBattle::DropOutcome SpeedBattle::TakeDropOutcome() {
  const DropOutcome outcome = dropOutcome_;
  dropOutcome_ = DropOutcome::None;
  return outcome;
}

void SpeedBattle::Refuse(Refusal refusal) {
  dropOutcome_ = DropOutcome::Refused;
  ++refusals_;
  if (const char* key = SpeedBattles::RefusalHintKey(refusal)) {
    refusalHint_ = key;
    refusalHintUntil_ = Engine::Time::time() + RefusalHintSeconds;
  }
  ShowHint();
}

void SpeedBattle::OnDroppedStockPileToHand(int handIndex) {
  const Refusal refusal = Judge(Carried::Stock(), DropPlace::Slot(handIndex));
  if (refusal != Refusal::Taken) return Refuse(refusal);
  dropOutcome_ = DropOutcome::Taken;
  refusalHint_ = nullptr;
  game_->ally.Draw(handIndex);
  Refresh();
}

void SpeedBattle::OnDroppedHandToDiscardPile(int handIndex, int discardIndex) {
  const Refusal refusal = Judge(Carried::Hand(handIndex), DropPlace::Pile(discardIndex));
  // A refused card stays in its slot, and the hint line says why.
  if (refusal != Refusal::Taken) return Refuse(refusal);
  dropOutcome_ = DropOutcome::Taken;
  refusalHint_ = nullptr;
  Game& g = *game_;
  if (g.CanSpit() && g.ally.stockPile.empty()) {
    // Without stock, the player's half of a spit is any card onto either pile.
    g.DiscardAllyHand(handIndex, discardIndex);
    g.SpitByEnemy();
    figures.Spat();
    if (broadCaseter) broadCaseter->OnSpit();
  } else {
    if (broadCaseter) broadCaseter->OnAllyDiscarded();
    g.DiscardAllyHand(handIndex, discardIndex);
    figures.AllyPlayed(Engine::Time::time());
  }
  Refresh();
}

void SpeedBattle::OnDroppedStockPileToDiscardPile(int discardPileIndex) {
  // The stock is spat onto the player's own side only, and only when nobody can move.
  const Refusal refusal = Judge(Carried::Stock(), DropPlace::Pile(discardPileIndex));
  if (refusal != Refusal::Taken) return Refuse(refusal);
  dropOutcome_ = DropOutcome::Taken;
  refusalHint_ = nullptr;
  Game& g = *game_;
  g.SpitPileByAlly();
  g.SpitByEnemy();
  figures.Spat();
  if (broadCaseter) broadCaseter->OnSpit();
  Refresh();
}

Engine::Vector3 SpeedBattle::ScreenToWorldPoint(Engine::Vector2 screenPosition) const {
  if (Engine::Canvas* c = canvas.Get()) return c->ScreenToWorldPoint(screenPosition);
  return Engine::Vector3(Engine::Screen::ScreenToCanvas(screenPosition));
}

}  // namespace Orin
