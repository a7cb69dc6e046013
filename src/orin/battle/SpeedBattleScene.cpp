#include "orin/battle/SpeedBattleScene.h"

#include <array>
#include <memory>
#include <set>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "orin/battle/AutoPlayer.h"
#include "orin/battle/BattleKeyPlay.h"
#include "orin/battle/BattleSounds.h"
#include "orin/battle/BroadCaster.h"
#include "orin/battle/CardRenderer.h"
#include "orin/battle/CardReturn.h"
#include "orin/battle/DiscardPile.h"
#include "orin/battle/HandCard.h"
#include "orin/battle/HoverScaler.h"
#include "orin/battle/SpeedAI.h"
#include "orin/battle/SpeedBattle.h"
#include "orin/battle/StockPile.h"
#include "orin/battle/TableGlow.h"
#include "orin/localization/LocalizationLabel.h"
#include "orin/novels/Portrait.h"
#include "orin/sound/GameMusic.h"
#include "orin/sound/MusicSymbol.h"
#include "orin/sound/MixerManager.h"
#include "orin/sound/SoundPlayer.h"
#include "orin/ui/Layout.h"
#include "orin/ui/Style.h"

namespace Orin::SpeedBattles {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;

// The table, in canvas units (origin bottom left, y up). The play area sits left of centre;
// the right-hand column belongs to the heroine's portrait, her line and the menu.
constexpr Vector2 CardSize{150, 210};
constexpr float SlotX[4] = {550, 730, 910, 1090};
constexpr float EnemyRowY = 900;
constexpr float AllyRowY = 185;
constexpr Vector2 EnemyStock{330, EnemyRowY};
constexpr Vector2 AllyStock{1310, AllyRowY};
// Pile 0 on the player's side: nearer the player's stock.
constexpr Vector2 PilePosition[2] = {{920, 542}, {720, 542}};
constexpr Vector2 HintPosition{820, 372};
// Where each side's count of cards left stands: at the free end of its row.
constexpr Vector2 AllyCardsLeft{330, AllyRowY};
constexpr Vector2 EnemyCardsLeft{1310, EnemyRowY};
// The glow around a place that would take the carried card.
constexpr float GlowMargin = 16;

// The menu fills the column under her line: retry and quit side by side, auto across both.
constexpr float ColumnX = 1700, ColumnWidth = 380, MenuGap = 16;
constexpr Vector2 MenuButtonSize{(ColumnWidth - MenuGap) / 2, 72};
constexpr Vector2 AutoButtonSize{ColumnWidth, 72};
constexpr float MenuRowY = 205, AutoRowY = MenuRowY - 72 - MenuGap;
constexpr Vector2 RulesButtonPosition{135, 1030};
constexpr Vector2 RulesButtonSize{230, 60};
constexpr Color Panel{0.04f, 0.16f, 0.10f, 0.85f};

const char* const SuitFileNames[4] = {"club", "diamond", "heart", "spade"};

struct CardArt {
  std::vector<std::shared_ptr<Engine::Sprite>> fronts;
  std::shared_ptr<Engine::Sprite> back, empty;
};

std::shared_ptr<Engine::Sprite> LoadSprite(const std::string& name) {
  auto sprite = Engine::Resources::Load<Engine::Sprite>(name);
  if (!sprite) Engine::Log::Warning("missing card art " + name);
  return sprite;
}

CardArt LoadCardArt() {
  CardArt art;
  art.fronts.resize(52);
  for (int id = 0; id < 52; ++id) {
    Orin::Card card(id);
    char name[32];
    std::snprintf(name, sizeof name, "cards/%s_%02d", SuitFileNames[id / 13], card.Rank());
    art.fronts[static_cast<std::size_t>(id)] = LoadSprite(name);
  }
  art.back = LoadSprite("cards/back");
  art.empty = LoadSprite("cards/empty");
  return art;
}

// A card place: the empty-slot art until the controller shows a card there.
Ui::Node Card(const std::string& name, Vector2 position, const CardArt& art) {
  return std::move(Ui::Image(name).At(position).Size(CardSize).Sprite(art.empty).Raycast(true).With<CardRenderer>(
      [&art](CardRenderer& renderer) {
        renderer.fronts = art.fronts;
        renderer.back = art.back;
      }));
}

// A card that flies over the table; the pointer passes through it.
Ui::Node MovingCard(const std::string& name, Vector2 position) {
  return std::move(Ui::Image(name).At(position).Size(CardSize).Active(false));
}

// The glow behind a card place, shown while it would take what the player carries.
Ui::Node Glow(const std::string& name, Vector2 position) {
  return std::move(Ui::Image(name, Style::GoldLight)
                       .At(position)
                       .Size(CardSize.x + 2 * GlowMargin, CardSize.y + 2 * GlowMargin)
                       .Active(false));
}

// The number of cards in a stock, on a small walnut badge over the stock's top-right corner,
// large enough to read at a glance on a phone.
Ui::Node StockBadge(Engine::Label*& count) {
  Style::TextStyle style = Style::Caption;
  style.size = 44;
  return std::move(Ui::Panel("CountBadge").At(Ui::Anchor::TopRight, {34, 26}).Size(96, 70).Child(
      Ui::Text("Count", "", style).Fill().Bind(count)));
}

// A side's cards left in all (slots and stock): a large number over a small caption.
Ui::Node CardsLeft(const std::string& name, Vector2 position, Engine::Label*& count) {
  Style::TextStyle number = Style::Title;
  number.size = 64;
  Style::TextStyle caption = Style::Hint;
  caption.size = 26;
  return std::move(Ui::Panel(name).At(position).Size(170, 150).Children({
      Ui::Text("Count", "", number).At(Ui::Anchor::Top, {0, -14}).Size(160, 80).Bind(count),
      Ui::Text("Caption", "", caption).At(Ui::Anchor::Bottom, {0, 14}).Size(160, 40).After([](Ui::Built& b) {
        auto* localized = b.object.AddComponent<Localizations::LocalizationLabel>();
        localized->key = "Battle.CardsLeft";
        localized->text = Engine::Ref<Engine::Label>(b.label);
      }),
  }));
}

Ui::Node Band(const std::string& name, float y) {
  return std::move(Ui::Image(name, Style::FeltShade).At({820, y}).Size(1340, 250));
}

// The table: the felt picture, or the plain felt colour if the picture is missing.
Ui::Node TableFelt() {
  auto felt = Engine::Resources::Load<Engine::Sprite>("title/table");
  if (!felt) {
    Engine::Log::Warning("missing picture title/table");
    return std::move(Ui::Image("Table", Style::Felt).At({960, 540}).Size(1920, 1080));
  }
  return std::move(Ui::Image("Table", Engine::Color::white()).Sprite(felt).At({960, 540}).Size(1920, 1080));
}

// A menu button of the style, its caption a table key that follows the language.
using Controller = std::shared_ptr<Engine::Ref<Orin::SpeedBattle>>;
Ui::Node MenuButton(const std::string& name, const std::string& key, Controller controller,
                    void (Orin::SpeedBattle::*command)()) {
  return std::move(Ui::Button(name, "", [controller, command] {
                     if (Orin::SpeedBattle* battle = controller->Get()) (battle->*command)();
                   })
                       .Size(MenuButtonSize)
                       .After([key](Ui::Built& b) {
                         auto* localized = b.object.AddComponent<Localizations::LocalizationLabel>();
                         localized->key = key;
                         localized->text = Engine::Ref<Engine::Label>(b.label);
                       }));
}

template <std::size_t N>
void BindAll(std::array<Engine::Ref<CardRenderer>, N>& out, const std::array<CardRenderer*, N>& built) {
  for (std::size_t i = 0; i < N; ++i) out[i] = built[i];
}

// Her face, her line and her voice, which plays into the voice mixer.
void WireBroadCaster(GameObject& root, BroadCaster& broadCaster, Engine::Image& portrait, Engine::Label& comment) {
  portrait.SetPreserveAspect(true);
  broadCaster.characterImage = &portrait;
  broadCaster.label = &comment;
  auto mixers = MixerManager::Instance();
  broadCaster.voicePlayer =
      root.CreateChild("Voice")->AddComponent<SoundPlayer>(SoundPlayer::ObjectTemplate(mixers ? mixers->voiceGroup() : nullptr));
  for (const auto& slot : BroadCaster::VoiceSlots()) {
    auto clip = Engine::Resources::Load<Engine::AudioClip>("voices/" + slot.name);
    static std::set<std::string> reported;  // a retry reloads the scene: say it once per run
    if (!clip && reported.insert(slot.name).second) Engine::Log::Warning("missing voice voices/" + slot.name);
    broadCaster.Voice(slot) = std::move(clip);
  }
}

}  // namespace

void BuildSpeedBattleScene(Engine::Scene& scene) {
  const CardArt art = LoadCardArt();

  std::array<CardRenderer*, 4> enemyHands{}, allyHands{};
  std::array<CardRenderer*, 2> piles{};
  CardRenderer *enemyStock = nullptr, *allyStock = nullptr;
  Engine::Label* hint = nullptr;
  Engine::Button *retryButton = nullptr, *quitButton = nullptr, *autoButton = nullptr, *rulesButton = nullptr;
  Engine::Image *enemyMoving = nullptr, *dragging = nullptr;
  Engine::Image* portrait = nullptr;
  Engine::Label* comment = nullptr;
  std::array<Engine::Image*, 2> pileGlows{};
  std::array<Engine::Image*, 4> slotGlows{};
  Engine::Label *allyStockCount = nullptr, *enemyStockCount = nullptr;
  Engine::Label *allyLeft = nullptr, *enemyLeft = nullptr;

  // The menu's buttons reach the controller, which is added once the table is built.
  auto controller = std::make_shared<Engine::Ref<Orin::SpeedBattle>>();

  GameObject* root = Ui::BuildRoot(scene, Ui::Canvas("SpeedBattle").Children({
      // The felt, with a darker band behind each side's row.
      TableFelt(),
      Band("EnemyBand", EnemyRowY),
      Band("AllyBand", AllyRowY),
      Ui::Group("Enemy").Children({
          Card("StockPile", EnemyStock, art).Child(StockBadge(enemyStockCount)).Bind(enemyStock),
          Card("Hand0", {SlotX[0], EnemyRowY}, art).Bind(enemyHands[0]),
          Card("Hand1", {SlotX[1], EnemyRowY}, art).Bind(enemyHands[1]),
          Card("Hand2", {SlotX[2], EnemyRowY}, art).Bind(enemyHands[2]),
          Card("Hand3", {SlotX[3], EnemyRowY}, art).Bind(enemyHands[3]),
      }),
      Ui::Group("Centre").Children({
          Glow("Glow0", PilePosition[0]).Bind(pileGlows[0]),
          Glow("Glow1", PilePosition[1]).Bind(pileGlows[1]),
          Card("DiscardPile0", PilePosition[0], art).With<DiscardPile>().With<HoverScaler>().Bind(piles[0]),
          Card("DiscardPile1", PilePosition[1], art).With<DiscardPile>().With<HoverScaler>().Bind(piles[1]),
      }),
      Ui::Group("Ally").Children({
          Glow("Glow0", {SlotX[0], AllyRowY}).Bind(slotGlows[0]),
          Glow("Glow1", {SlotX[1], AllyRowY}).Bind(slotGlows[1]),
          Glow("Glow2", {SlotX[2], AllyRowY}).Bind(slotGlows[2]),
          Glow("Glow3", {SlotX[3], AllyRowY}).Bind(slotGlows[3]),
          Card("Hand0", {SlotX[0], AllyRowY}, art).With<HandCard>().With<HoverScaler>().Bind(allyHands[0]),
          Card("Hand1", {SlotX[1], AllyRowY}, art).With<HandCard>().With<HoverScaler>().Bind(allyHands[1]),
          Card("Hand2", {SlotX[2], AllyRowY}, art).With<HandCard>().With<HoverScaler>().Bind(allyHands[2]),
          Card("Hand3", {SlotX[3], AllyRowY}, art).With<HandCard>().With<HoverScaler>().Bind(allyHands[3]),
          Card("StockPile", AllyStock, art).With<StockPile>().With<HoverScaler>().Child(StockBadge(allyStockCount)).Bind(allyStock),
      }),
      CardsLeft("AllyCardsLeft", AllyCardsLeft, allyLeft),
      CardsLeft("EnemyCardsLeft", EnemyCardsLeft, enemyLeft),
      Ui::Text("Hint", "", Style::Hint).At(HintPosition).Size(1300, 60).FontSize(36).Bind(hint),
      // The heroine's corner: her portrait and her line, filled in by the commentator.
      Ui::Group("Heroine").Children({
          Ui::Image("Frame", Panel).At({1700, 660}).Size(380, 500),
          Ui::Image("Portrait").At({1700, 675}).Size(360, 450).Sprite(Portrait::通常()->Sprite()).Bind(portrait),
          Ui::Image("CommentFrame", Panel).At({1700, 330}).Size(380, 130),
          Ui::Text("Comment", "", Style::Hint).At({1700, 330}).Size(350, 110).Bind(comment),
      }),
      // The menu, under her line.
      Ui::Group("Menu").Children({
          MenuButton("RetryButton", "Battle.Retry", controller, &Orin::SpeedBattle::OnClickeRetryButton)
              .At({ColumnX - (MenuButtonSize.x + MenuGap) / 2, MenuRowY}).Bind(retryButton),
          MenuButton("QuitButton", "Battle.Title", controller, &Orin::SpeedBattle::OnClickedQuitButton)
              .At({ColumnX + (MenuButtonSize.x + MenuGap) / 2, MenuRowY}).Bind(quitButton),
          MenuButton("AutoButton", "Battle.Auto", controller, &Orin::SpeedBattle::OnClickedAutoButton)
              .At({ColumnX, AutoRowY}).Size(AutoButtonSize).Active(false).Bind(autoButton),
          // The rules card, in the table's free top-left corner.
          MenuButton("RulesButton", "Battle.Rules", controller, &Orin::SpeedBattle::OnClickedRulesButton)
              .At(RulesButtonPosition).Size(RulesButtonSize).Bind(rulesButton)
              .Then([](GameObject& o) {
                if (auto* label = o.GetComponentInChildren<Engine::Label>(true)) label->SetFontSize(28);
              }),
      }),
      // The moving cards last, so that they fly over everything.
      MovingCard("EnemyDraggingCard", EnemyStock).Bind(enemyMoving),
      MovingCard("DraggingCard", AllyStock).With<CardReturn>().Bind(dragging),
  }));

  // Wiring: the controller and the players of both sides.
  auto* battle = root->AddComponent<Orin::SpeedBattle>();
  *controller = battle;
  battle->bgm = std::make_shared<MusicSymbol>(GameMusic::Battle);
  battle->lastChapterBgm = std::make_shared<MusicSymbol>(GameMusic::BattleFinal);
  battle->canvas = root->GetComponent<Engine::Canvas>();
  battle->emptySlot = art.empty;
  battle->enemyStockPile = enemyStock;
  BindAll(battle->enemyHands, enemyHands);
  BindAll(battle->discardPiles, piles);
  BindAll(battle->allyHands, allyHands);
  battle->allyStockPile = allyStock;
  for (std::size_t i = 0; i < 2; ++i) {
    auto* target = piles[i]->GetComponent<DiscardPile>();
    target->battle = battle;
    target->index = static_cast<int>(i);
  }
  for (std::size_t i = 0; i < 4; ++i) {
    auto* hand = allyHands[i]->GetComponent<HandCard>();
    hand->battle = battle;
    hand->index = static_cast<int>(i);
  }
  allyStock->GetComponent<StockPile>()->battle = battle;
  battle->helpLabel = hint;
  battle->allyStockCount = allyStockCount;
  battle->enemyStockCount = enemyStockCount;
  battle->allyCardsLeft = allyLeft;
  battle->enemyCardsLeft = enemyLeft;

  auto* broadCaster = root->AddComponent<BroadCaster>();
  battle->broadCaseter = broadCaster;
  WireBroadCaster(*root, *broadCaster, *portrait, *comment);
  BattleSounds::Attach(*root, *battle);

  battle->autoButton = autoButton;
  auto* autoPlayer = root->AddComponent<AutoPlayer>();
  autoPlayer->battle = battle;
  autoPlayer->SetEnabled(false);
  battle->autoPlayer = autoPlayer;
  battle->draggingCard = dragging;

  auto* ai = root->AddComponent<SpeedAI>();
  ai->battle = battle;
  ai->draggingCard = enemyMoving;
  ai->broadCaster = broadCaster;

  // Keyboard and gamepad play: the same moves as a drag, and the menu buttons.
  BattleKeyPlay& keys = BattleKeyPlay::Attach(*root, *battle);
  keys.menuButtons = {retryButton, quitButton, autoButton, rulesButton};

  // The glow over the places that would take what the player carries.
  auto* glow = root->AddComponent<TableGlow>();
  glow->battle = battle;
  glow->keyPlay = &keys;
  for (std::size_t i = 0; i < 2; ++i) glow->pileGlows[i] = pileGlows[i];
  for (std::size_t i = 0; i < 4; ++i) glow->slotGlows[i] = slotGlows[i];
}

}  // namespace Orin::SpeedBattles
