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
#include "orin/battle/DiscardPile.h"
#include "orin/battle/HandCard.h"
#include "orin/battle/HoverScaler.h"
#include "orin/battle/SpeedAI.h"
#include "orin/battle/SpeedBattle.h"
#include "orin/battle/StockPile.h"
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

// The menu fills the column under her line: retry and quit side by side, auto across both.
constexpr float ColumnX = 1700, ColumnWidth = 380, MenuGap = 16;
constexpr Vector2 MenuButtonSize{(ColumnWidth - MenuGap) / 2, 72};
constexpr Vector2 AutoButtonSize{ColumnWidth, 72};
constexpr float MenuRowY = 205, AutoRowY = MenuRowY - 72 - MenuGap;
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
  Engine::Button *retryButton = nullptr, *quitButton = nullptr, *autoButton = nullptr;
  Engine::Image *enemyMoving = nullptr, *dragging = nullptr;
  Engine::Image* portrait = nullptr;
  Engine::Label* comment = nullptr;

  // The menu's buttons reach the controller, which is added once the table is built.
  auto controller = std::make_shared<Engine::Ref<Orin::SpeedBattle>>();

  GameObject* root = Ui::BuildRoot(scene, Ui::Canvas("SpeedBattle").Children({
      // The felt, with a darker band behind each side's row.
      TableFelt(),
      Band("EnemyBand", EnemyRowY),
      Band("AllyBand", AllyRowY),
      Ui::Group("Enemy").Children({
          Card("StockPile", EnemyStock, art).Bind(enemyStock),
          Card("Hand0", {SlotX[0], EnemyRowY}, art).Bind(enemyHands[0]),
          Card("Hand1", {SlotX[1], EnemyRowY}, art).Bind(enemyHands[1]),
          Card("Hand2", {SlotX[2], EnemyRowY}, art).Bind(enemyHands[2]),
          Card("Hand3", {SlotX[3], EnemyRowY}, art).Bind(enemyHands[3]),
      }),
      Ui::Group("Centre").Children({
          Card("DiscardPile0", PilePosition[0], art).With<DiscardPile>().With<HoverScaler>().Bind(piles[0]),
          Card("DiscardPile1", PilePosition[1], art).With<DiscardPile>().With<HoverScaler>().Bind(piles[1]),
      }),
      Ui::Group("Ally").Children({
          Card("Hand0", {SlotX[0], AllyRowY}, art).With<HandCard>().With<HoverScaler>().Bind(allyHands[0]),
          Card("Hand1", {SlotX[1], AllyRowY}, art).With<HandCard>().With<HoverScaler>().Bind(allyHands[1]),
          Card("Hand2", {SlotX[2], AllyRowY}, art).With<HandCard>().With<HoverScaler>().Bind(allyHands[2]),
          Card("Hand3", {SlotX[3], AllyRowY}, art).With<HandCard>().With<HoverScaler>().Bind(allyHands[3]),
          Card("StockPile", AllyStock, art).With<StockPile>().With<HoverScaler>().Bind(allyStock),
      }),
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
      }),
      // The moving cards last, so that they fly over everything.
      MovingCard("EnemyDraggingCard", EnemyStock).Bind(enemyMoving),
      MovingCard("DraggingCard", AllyStock).Bind(dragging),
  }));

  // Wiring: the controller and the players of both sides.
  auto* battle = root->AddComponent<Orin::SpeedBattle>();
  *controller = battle;
  battle->bgm = std::make_shared<MusicSymbol>(GameMusic::Battle);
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
  BattleKeyPlay::Attach(*root, *battle).menuButtons = {retryButton, quitButton, autoButton};
}

}  // namespace Orin::SpeedBattles
