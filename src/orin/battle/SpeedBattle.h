#pragma once
// The battle scene's controller: owns the game, redraws the table after every change, shows
// the hint line, turns the player's drops into moves and notices the end of the game.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/CompletionSource.h"
#include "engine/async/Task.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "orin/battle/BattleFigures.h"
#include "orin/battle/DropRules.h"
#include "orin/battle/Game.h"

namespace Engine {
class Button;
class Canvas;
class Image;
class Label;
class Sprite;
}  // namespace Engine

namespace Orin {

class CardRenderer;
class MusicSymbol;
namespace SpeedBattles {
class AutoPlayer;
class BroadCaster;
}  // namespace SpeedBattles

class SpeedBattle : public Engine::Component {
 public:
  enum class Result : std::int32_t { Win = 0, ReturnToTitle = 1 };

  // What the chapter leaves for the next battle scene to pick up.
  struct Builder {
    std::int32_t difficulty = 0;
    std::int32_t lostCount = 0;
    std::optional<Engine::CompletionSource<Result>> completion;
    // The chapter (1 to 3) whose figures the games add to; 0 for a battle outside a chapter.
    std::int32_t chapter = 0;
  };
  // Read and cleared by the next battle controller at its first frame.
  static std::optional<Builder> builder;

  // The two hint texts, shown as they are in every language.
  static constexpr const char* SpitHint = "出せるカードがありません。手札から台札にドラッグできます";
  static constexpr const char* DrawHint = "手札から場札にドラッグできます";

  // The result dialog and the menu's questions: literal texts in every language.
  static constexpr const char* ResultCaption = "終了";
  static constexpr const char* WinMessage = "勝利！";
  static constexpr const char* LoseMessage = "敗北…";
  static constexpr const char* ConfirmCaption = "確認";
  static constexpr const char* RetryMessage = "やり直しますか？";
  static constexpr const char* QuitMessage = "タイトルに戻ります";
  static constexpr const char* AutoMessage = "オートでノエラを倒します";
  static constexpr const char* YesText = "yes";
  static constexpr const char* NoText = "no";

  // Opens a battle over the current scene, which stays loaded but hidden, and ends once the
  // player has won (and closed the result) or quit; the scene is back by then. Lost games
  // are played again inside, with a new deal each time.
  static Engine::Task<Result> Execute(std::int32_t difficulty, std::int32_t chapter = 0);

  SpeedBattle();
  ~SpeedBattle() override;

  // --- set in the scene
  Engine::Ref<CardRenderer> allyStockPile;
  Engine::Ref<CardRenderer> enemyStockPile;
  std::array<Engine::Ref<CardRenderer>, 2> discardPiles;
  std::array<Engine::Ref<CardRenderer>, 4> allyHands;
  std::array<Engine::Ref<CardRenderer>, 4> enemyHands;
  Engine::Ref<Engine::Image> draggingCard;
  Engine::Ref<Engine::Canvas> canvas;
  std::shared_ptr<Engine::Sprite> emptySlot;
  std::shared_ptr<MusicSymbol> bgm;
  // Set in the scene: the music of the last chapter's match, when there is one.
  std::shared_ptr<MusicSymbol> lastChapterBgm;
  static constexpr std::int32_t LastChapter = 3;
  Engine::Ref<SpeedBattles::BroadCaster> broadCaseter;
  Engine::Ref<Engine::Label> helpLabel;
  Engine::Ref<Engine::Button> autoButton;
  Engine::Ref<SpeedBattles::AutoPlayer> autoPlayer;
  // How many cards each side has left: the number on each stock, and each side's total.
  Engine::Ref<Engine::Label> allyStockCount;
  Engine::Ref<Engine::Label> enemyStockCount;
  Engine::Ref<Engine::Label> allyCardsLeft;
  Engine::Ref<Engine::Label> enemyCardsLeft;

  // --- state
  std::optional<Engine::CompletionSource<Result>> completion;
  std::int32_t loseCount = 0;
  bool finished = false;
  // The game's figures for the result: time, cards played by each side, spits, runs.
  SpeedBattles::BattleFigures figures;

  std::int32_t Difficulty() const { return difficulty_; }
  std::int32_t Chapter() const { return chapter_; }
  Engine::Image* DraggingCard() const { return draggingCard.Get(); }
  SpeedBattles::Game& game() { return *game_; }
  const SpeedBattles::Game& game() const { return *game_; }

  // Redraws the piles, the slots, the counts and the hint line from the game.
  void Refresh();

  // What a drop would do on the table as it stands (the drop handlers decide with it).
  SpeedBattles::Refusal Judge(SpeedBattles::Carried carried, SpeedBattles::DropPlace place) const {
    return SpeedBattles::Judge(*game_, carried, place);
  }
  // The card or stock the player holds with the pointer, from drag begin to drag end.
  void BeginCarry(SpeedBattles::Carried carried);
  void EndCarry() { carried_.reset(); }
  const std::optional<SpeedBattles::Carried>& carried() const { return carried_; }

  // How the last drop went, taken once by the drag's end: played, refused, or not on a place.
  enum class DropOutcome : std::uint8_t { None, Taken, Refused };
  DropOutcome TakeDropOutcome();
  // Refused drops so far, so the sounds can hear each one.
  std::uint32_t refusals() const { return refusals_; }
  // The reason of the last refused drop, shown in the hint line for a moment.
  static constexpr double RefusalHintSeconds = 3.0;

  void OnDroppedStockPileToHand(int handIndex);
  void OnDroppedHandToDiscardPile(int handIndex, int discardIndex);
  void OnDroppedStockPileToDiscardPile(int discardPileIndex);

  // The menu. Each asks first; the battle plays on while the question is open, and an answer
  // that comes after the game has ended (or the scene is leaving) changes nothing.
  void OnClickeRetryButton();
  void OnClickedQuitButton();
  void OnClickedAutoButton();
  // The rules card, at any time; the battle plays on behind it.
  void OnClickedRulesButton();

  // A pointer position in screen points to the world position on the canvas's plane.
  Engine::Vector3 ScreenToWorldPoint(Engine::Vector2 screenPosition) const;

 protected:
  void Start() override;
  void Update() override;

 private:
  void ShowEmpty(CardRenderer* renderer);
  void Finish(SpeedBattles::Game::ResultType result);
  Engine::Task<> ShowResult(SpeedBattles::Game::ResultType result);
  static Engine::Task<bool> Ask(const char* message);
  Engine::Task<> Retrying();
  Engine::Task<> Quitting();
  Engine::Task<> Automating();
  // Plays the battle again with a new deal; difficulty, lose count and completion carry over.
  void Retry();

  void Refuse(SpeedBattles::Refusal refusal);
  // The figures' lines under the result, in the interface language.
  std::string FiguresText() const;
  void ShowCounts();
  void ShowHint();

  std::unique_ptr<SpeedBattles::Game> game_;
  std::int32_t difficulty_ = 0;
  std::int32_t chapter_ = 0;
  std::optional<SpeedBattles::Carried> carried_;
  DropOutcome dropOutcome_ = DropOutcome::None;
  std::uint32_t refusals_ = 0;
  const char* refusalHint_ = nullptr;
  double refusalHintUntil_ = 0;
};

}  // namespace Orin
