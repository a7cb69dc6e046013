#include "orin/battle/SpeedBattleScene.h"

#include <array>
#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "orin/battle/AutoPlayer.h"
#include "orin/battle/BroadCaster.h"
#include "orin/battle/CardRenderer.h"
#include "orin/battle/DiscardPile.h"
#include "orin/battle/HandCard.h"
#include "orin/battle/HoverScaler.h"
#include "orin/battle/SpeedAI.h"
#include "orin/battle/SpeedBattle.h"
#include "orin/battle/StockPile.h"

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

constexpr Color Felt{0.09f, 0.36f, 0.22f, 1};
constexpr Color FeltEdge{0.05f, 0.24f, 0.14f, 1};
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

Engine::RectTransform& Place(GameObject& object, Vector2 position, Vector2 size) {
  auto& rt = Engine::RectTransform::Of(object);
  rt.SetAnchors({0, 0}, {0, 0});
  rt.SetPivot({0.5f, 0.5f});
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(position);
  return rt;
}

Engine::Image* AddImage(GameObject& parent, const std::string& name, Vector2 position, Vector2 size,
                        Color color = Color::white()) {
  GameObject* object = parent.CreateChild(name);
  Place(*object, position, size);
  auto* image = object->AddComponent<Engine::Image>();
  image->SetColor(color);
  return image;
}

CardRenderer* AddCard(GameObject& parent, const std::string& name, Vector2 position, const CardArt& art) {
  Engine::Image* image = AddImage(parent, name, position, CardSize);
  image->SetSprite(art.empty);
  auto* renderer = image->gameObject().AddComponent<CardRenderer>();
  renderer->fronts = art.fronts;
  renderer->back = art.back;
  return renderer;
}

Engine::Label* AddLabel(GameObject& parent, const std::string& name, Vector2 position, Vector2 size, int fontSize,
                        const std::string& text) {
  GameObject* object = parent.CreateChild(name);
  Place(*object, position, size);
  auto* label = object->AddComponent<Engine::Label>();
  label->SetFontSize(fontSize);
  label->SetAlignment(Engine::TextAnchor::MiddleCenter);
  label->SetColor(Color::white());
  label->raycastTarget = false;
  label->SetText(text);
  return label;
}

Engine::Button* AddButton(GameObject& parent, const std::string& name, Vector2 position, const std::string& caption) {
  Engine::Image* image = AddImage(parent, name, position, {200, 72}, Color{0.93f, 0.86f, 0.62f, 1});
  auto* button = image->gameObject().AddComponent<Engine::Button>();
  Engine::Label* label = AddLabel(image->gameObject(), "Caption", {100, 36}, {200, 72}, 32, caption);
  label->SetColor(Color{0.12f, 0.10f, 0.06f, 1});
  return button;
}

}  // namespace

void BuildSpeedBattleScene(Engine::Scene& scene) {
  const CardArt art = LoadCardArt();

  GameObject* root = GameObject::CreateRoot(scene, "SpeedBattle");
  root->AddComponent<Engine::Canvas>();
  Engine::RectTransform::Of(*root);

  // The felt, with a darker band behind each side's row.
  AddImage(*root, "Table", {960, 540}, {1920, 1080}, Felt)->raycastTarget = false;
  AddImage(*root, "EnemyBand", {820, EnemyRowY}, {1340, 250}, FeltEdge)->raycastTarget = false;
  AddImage(*root, "AllyBand", {820, AllyRowY}, {1340, 250}, FeltEdge)->raycastTarget = false;

  auto* battle = root->AddComponent<Orin::SpeedBattle>();
  battle->canvas = root->GetComponent<Engine::Canvas>();
  battle->emptySlot = art.empty;

  GameObject* enemy = root->CreateChild("Enemy");
  Engine::RectTransform::Of(*enemy).StretchToParent();
  battle->enemyStockPile = AddCard(*enemy, "StockPile", EnemyStock, art);
  for (std::size_t i = 0; i < 4; ++i)
    battle->enemyHands[i] = AddCard(*enemy, "Hand" + std::to_string(i), {SlotX[i], EnemyRowY}, art);

  GameObject* centre = root->CreateChild("Centre");
  Engine::RectTransform::Of(*centre).StretchToParent();
  for (std::size_t i = 0; i < 2; ++i) {
    CardRenderer* pile = AddCard(*centre, "DiscardPile" + std::to_string(i), PilePosition[i], art);
    auto* target = pile->gameObject().AddComponent<DiscardPile>();
    target->battle = battle;
    target->index = static_cast<int>(i);
    pile->gameObject().AddComponent<Orin::HoverScaler>();
    battle->discardPiles[i] = pile;
  }

  GameObject* ally = root->CreateChild("Ally");
  Engine::RectTransform::Of(*ally).StretchToParent();
  for (std::size_t i = 0; i < 4; ++i) {
    CardRenderer* slot = AddCard(*ally, "Hand" + std::to_string(i), {SlotX[i], AllyRowY}, art);
    auto* hand = slot->gameObject().AddComponent<HandCard>();
    hand->battle = battle;
    hand->index = static_cast<int>(i);
    slot->gameObject().AddComponent<Orin::HoverScaler>();
    battle->allyHands[i] = slot;
  }
  CardRenderer* stock = AddCard(*ally, "StockPile", AllyStock, art);
  stock->gameObject().AddComponent<StockPile>()->battle = battle;
  stock->gameObject().AddComponent<Orin::HoverScaler>();
  battle->allyStockPile = stock;

  battle->helpLabel = AddLabel(*root, "Hint", HintPosition, {1300, 60}, 36, "");

  // The heroine's corner: her portrait and her line, filled in by the commentator.
  GameObject* heroine = root->CreateChild("Heroine");
  Engine::RectTransform::Of(*heroine).StretchToParent();
  AddImage(*heroine, "Frame", {1700, 660}, {380, 500}, Panel)->raycastTarget = false;
  Engine::Image* portrait = AddImage(*heroine, "Portrait", {1700, 680}, {340, 440}, Color::clear());
  portrait->raycastTarget = false;
  AddImage(*heroine, "CommentFrame", {1700, 330}, {380, 130}, Panel)->raycastTarget = false;
  AddLabel(*heroine, "Comment", {1700, 330}, {350, 110}, 32, "");

  auto* broadCaster = root->AddComponent<BroadCaster>();
  battle->broadCaseter = broadCaster;

  // The menu; its buttons act once the battle's menu commands exist.
  GameObject* menu = root->CreateChild("Menu");
  Engine::RectTransform::Of(*menu).StretchToParent();
  AddButton(*menu, "RetryButton", {1600, 150}, "やり直す");
  AddButton(*menu, "QuitButton", {1810, 150}, "タイトルへ");
  Engine::Button* autoButton = AddButton(*menu, "AutoButton", {1705, 60}, "オート");
  autoButton->gameObject().SetActive(false);
  battle->autoButton = autoButton;

  auto* autoPlayer = root->AddComponent<AutoPlayer>();
  autoPlayer->battle = battle;
  autoPlayer->SetEnabled(false);
  battle->autoPlayer = autoPlayer;

  // The moving cards last, so that they fly over everything; the pointer passes through them.
  Engine::Image* enemyMoving = AddImage(*root, "EnemyDraggingCard", EnemyStock, CardSize);
  enemyMoving->raycastTarget = false;
  enemyMoving->gameObject().SetActive(false);
  Engine::Image* dragging = AddImage(*root, "DraggingCard", AllyStock, CardSize);
  dragging->raycastTarget = false;
  dragging->gameObject().SetActive(false);
  battle->draggingCard = dragging;

  auto* ai = root->AddComponent<SpeedAI>();
  ai->battle = battle;
  ai->draggingCard = enemyMoving;
  ai->broadCaster = broadCaster;
}

}  // namespace Orin::SpeedBattles
