/*
 * Lets the player work the battle table with keys or a stick. A highlight rests on a source (hand
 * slot, stock or menu button); Submit picks its card up, a second highlight then moves over the
 * places it may go, and Submit again sends the drag and drop events a mouse would. carrying_
 * decides which of the two highlights the direction keys move. Picking up changes nothing in the
 * game: only Play does, and it compares the table before and after to learn whether the move was
 * taken.
 */
#include "orin/battle/BattleKeyPlay.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/RectTransform.h"
#include "orin/battle/CardRenderer.h"
#include "orin/battle/DiscardPile.h"
#include "orin/battle/HandCard.h"
#include "orin/battle/SpeedBattle.h"
#include "orin/battle/StockPile.h"
#include "orin/input/InputSetting.h"
#include "orin/input/KeyNames.h"
#include "orin/input/KeyNavigator.h"
#include "orin/input/SelectionHighlight.h"

namespace Orin::SpeedBattles {

using Engine::GameObject;
using Engine::Vector2;

namespace {

// Serves both the search for a neighbour and the pointer positions of the drag that Play makes.
Vector2 Centre(GameObject& o) { return Engine::RectTransform::Of(o).worldRect().center(); }

// Null for an empty reference, so the lists below can leave out places that are not there.
GameObject* ObjectOf(const Engine::Ref<CardRenderer>& place) { return place ? &place->gameObject() : nullptr; }

// What a move can change; equal before and after means the rules refused it.
struct TableState {
  // Counts and filled slots are enough here: a card that leaves one place for another changes at
  // least one of them.
  std::size_t pile0, pile1, stock;
  std::array<bool, Game::HandCount> hands;
  bool operator==(const TableState&) const = default;
  static TableState Of(const Game& g) {
    TableState s{g.discardPiles[0].size(), g.discardPiles[1].size(), g.ally.stockPile.size(), {}};
    for (std::size_t i = 0; i < s.hands.size(); ++i) s.hands[i] = g.ally.hands[i].has_value();
    return s;
  }
};

// Whether the carried card (from a slot or the stock) would be taken at that place.
bool Takes(const SpeedBattle& battle, GameObject* from, GameObject* to) {
  if (!from || !to) return false;
  std::optional<Carried> carried;
  if (auto* hand = from->GetComponent<HandCard>()) carried = Carried::Hand(hand->Index());
  else if (from->GetComponent<StockPile>()) carried = Carried::Stock();
  std::optional<DropPlace> place;
  if (auto* pile = to->GetComponent<DiscardPile>()) place = DropPlace::Pile(pile->index);
  else if (auto* slot = to->GetComponent<HandCard>()) place = DropPlace::Slot(slot->Index());
  // A menu button leaves carried empty, so both are checked before they are dereferenced.
  return carried && place && battle.Judge(*carried, *place) == Refusal::Taken;
}

}  // namespace

// The new child covers the whole root and owns both frames, so keeping it the last sibling (see
// LateUpdate) keeps them in front together.
BattleKeyPlay& BattleKeyPlay::Attach(GameObject& root, SpeedBattle& battle) {
  GameObject* object = root.CreateChild("KeyPlay");
  Engine::RectTransform::Of(*object).StretchToParent();
  auto* play = object->AddComponent<BattleKeyPlay>();
  play->battle = &battle;
  play->sourceFrame = &SelectionHighlight::Create(*object, SelectionHighlight::Selected());
  play->targetFrame = &SelectionHighlight::Create(*object, SelectionHighlight::Target());
  return *play;
}

// The order counts: the first entry is where a highlight with no place yet lands, and Cycle steps
// through the list as it stands. Empty slots are listed too; PickUp is what turns them down.
std::vector<GameObject*> BattleKeyPlay::Sources() const {
  std::vector<GameObject*> out;
  SpeedBattle* b = battle.Get();
  if (!b) return out;
  for (const auto& hand : b->allyHands)
    if (GameObject* o = ObjectOf(hand)) out.push_back(o);
  if (GameObject* o = ObjectOf(b->allyStockPile)) out.push_back(o);
  for (const auto& button : menuButtons)
    if (button && button->isActiveAndEnabled() && button->interactable()) out.push_back(&button->gameObject());
  return out;
}

// Lists places whether or not they would take the card now; Move prefers those that would.
std::vector<GameObject*> BattleKeyPlay::Targets() const {
  std::vector<GameObject*> out;
  SpeedBattle* b = battle.Get();
  GameObject* from = source_.Get();
  if (!b || !from) return out;
  // The stock goes into a slot (a draw) or onto a pile (a spit); a card onto a pile.
  if (from->GetComponent<StockPile>())
    for (const auto& hand : b->allyHands)
      if (GameObject* o = ObjectOf(hand)) out.push_back(o);
  for (const auto& pile : b->discardPiles)
    if (GameObject* o = ObjectOf(pile)) out.push_back(o);
  return out;
}

// Always gives a pile when nothing is legal, so a carried card has somewhere to point; playing it
// there is refused and the card stays held.
GameObject* BattleKeyPlay::DefaultTarget() const {
  SpeedBattle* b = battle.Get();
  GameObject* from = source_.Get();
  if (!b || !from) return nullptr;
  const Game& g = b->game();
  auto pile = [&](int i) { return ObjectOf(b->discardPiles[static_cast<std::size_t>(i)]); };
  // Start where the move would be legal, so a quick double Submit plays the obvious move.
  if (auto* hand = from->GetComponent<HandCard>()) {
    // Pile 0 is tried first: a card that fits both goes to 0, one that fits only pile 1 goes to 1.
    for (int p = 0; p < 2; ++p)
      if (g.CanDiscardAllyHand(hand->Index(), p)) return pile(p);
    return pile(Game::AllyDiscardPile);
  }
  // For the stock a possible spit comes before a draw, and the draw goes to the lowest slot that
  // can take one.
  if (g.CanSpit()) return pile(Game::AllyDiscardPile);
  for (int i = 0; i < Game::HandCount; ++i)
    if (g.ally.CanDraw(i)) return ObjectOf(b->allyHands[static_cast<std::size_t>(i)]);
  return pile(Game::AllyDiscardPile);
}

// False only when there is no place at all; a press with nothing in that direction still returns
// true and leaves the highlight where it is.
bool BattleKeyPlay::Move(Vector2 direction) {
  const std::vector<GameObject*> places = carrying_ ? Targets() : Sources();
  // A reference, so the code below moves whichever highlight is active.
  Engine::Ref<GameObject>& current = carrying_ ? target_ : source_;
  // Past this line battle is set, since both lists are empty without it; the call to Takes relies
  // on that.
  if (places.empty()) return false;
  if (!current) {
    current = places.front();
    return true;
  }
  // The two lists stay in step, so an index found among the points names the object. The current
  // place is left out so that a move cannot choose it again.
  std::vector<GameObject*> others;
  std::vector<Vector2> points;
  for (GameObject* o : places) {
    if (o == current.Get()) continue;
    others.push_back(o);
    points.push_back(Centre(*o));
  }
  // While a card is carried, the arrows go to the places that would take it first; with none
  // of those that way they reach the others, which can still be chosen (and refuse the card).
  if (carrying_) {
    std::vector<GameObject*> taking;
    std::vector<Vector2> takingPoints;
    for (std::size_t k = 0; k < others.size(); ++k) {
      if (!Takes(*battle, source_.Get(), others[k])) continue;
      taking.push_back(others[k]);
      takingPoints.push_back(points[k]);
    }
    const int t = KeyNavigator::FindNearest(Centre(*current), takingPoints, direction);
    if (t >= 0) {
      current = taking[static_cast<std::size_t>(t)];
      return true;
    }
  }
  const int i = KeyNavigator::FindNearest(Centre(*current), points, direction);
  if (i >= 0) current = others[static_cast<std::size_t>(i)];
  return true;
}

void BattleKeyPlay::Cycle() {
  const std::vector<GameObject*> places = carrying_ ? Targets() : Sources();
  Engine::Ref<GameObject>& current = carrying_ ? target_ : source_;
  if (places.empty()) return;
  const auto at = std::find(places.begin(), places.end(), current.Get());
  // The test for end() must come first, as at + 1 is not valid there. With three places the third
  // leads back to the first, and a highlight that is on none of them also goes to the first.
  current = at == places.end() || at + 1 == places.end() ? places.front() : *(at + 1);
}

void BattleKeyPlay::ToggleMenu() {
  GameObject* from = source_.Get();
  const bool inMenu = from && from->GetComponent<Engine::Button>();
  if (inMenu) {
    // If the remembered place is gone or hidden, source_ becomes empty and the Move below puts it
    // on the first source.
    source_ = tablePlace_ && tablePlace_->activeInHierarchy() ? tablePlace_.Get() : nullptr;
    if (!source_) Move({1, 0});
    return;
  }
  // Goes to the first button that can be pressed and remembers the table place for the way back;
  // with none, the highlight stays put.
  for (const auto& button : menuButtons)
    if (button && button->isActiveAndEnabled() && button->interactable()) {
      tablePlace_ = from;
      source_ = &button->gameObject();
      return;
    }
}

// Only begins the carry: source_ keeps its place, and an empty slot or stock is ignored.
void BattleKeyPlay::PickUp() {
  SpeedBattle* b = battle.Get();
  GameObject* from = source_.Get();
  if (!b || !from) return;
  bool hasCard = false;
  if (auto* hand = from->GetComponent<HandCard>())
    hasCard = b->game().ally.hands[static_cast<std::size_t>(hand->Index())].has_value();
  else if (from->GetComponent<StockPile>())
    hasCard = !b->game().ally.stockPile.empty();
  if (!hasCard) return;
  carrying_ = true;
  target_ = DefaultTarget();
}

void BattleKeyPlay::Play() {
  SpeedBattle* b = battle.Get();
  GameObject* from = source_.Get();
  GameObject* to = target_.Get();
  if (!b || !from || !to) return;
  // The event handlers return no verdict, so the table is recorded now and compared once the
  // gesture is over.
  const TableState before = TableState::Of(b->game());
  // The gesture a mouse would make, from the source to the target.
  Engine::PointerEventData e(Engine::EventSystem::current());
  e.pressPosition = Centre(*from);
  e.position = Centre(*to);
  e.pointerPress = from;
  e.pointerDrag = from;
  e.dragging = true;
  Engine::ExecuteEvents::Execute(from, e, &Engine::IBeginDragHandler::OnBeginDrag);
  if (!e.pointerDrag) return;  // the source had nothing to carry
  Engine::ExecuteEvents::Execute(from, e, &Engine::IDragHandler::OnDrag);
  Engine::ExecuteEvents::ExecuteHierarchy(to, e, &Engine::IDropHandler::OnDrop);
  Engine::ExecuteEvents::Execute(from, e, &Engine::IEndDragHandler::OnEndDrag);
  // Played: the card is down and the hand is free. Refused: still holding it, so the
  // player can pick another place or put it back.
  if (TableState::Of(b->game()) != before) carrying_ = false;
}

// The card never left its place in the game, so forgetting the carry is enough.
void BattleKeyPlay::PutBack() {
  carrying_ = false;
  target_.Reset();
}

// Returns whether the key was used here. Directions are checked first, then cancel, next and
// submit.
bool BattleKeyPlay::OnKeyDown(const std::string& key) {
  const int dx = AxisRepeat::PressDirection(key, true);
  const int dy = AxisRepeat::PressDirection(key, false);
  if (dx != 0 || dy != 0) {
    const auto frame = static_cast<std::int64_t>(Engine::Time::frameCount());
    const double now = Engine::Time::realtimeSinceStartup();
    if (dx != 0) {
      // The press is recorded in the same repeat state that OnAxis steps, with its time and frame,
      // as both can report one push.
      horizontal_.Pressed(dx, now, frame);
      Move({static_cast<float>(dx), 0});
    }
    if (dy != 0) {
      vertical_.Pressed(dy, now, frame);
      Move({0, static_cast<float>(dy)});
    }
    Show();
    return true;
  }
  const InputSetting& names = InputSetting::Instance();
  if (key == names.Cancel()) {
    // Cancel first lets go of a carried card; only with free hands does it switch between table
    // and menu.
    if (carrying_) PutBack();
    else ToggleMenu();
    Show();
    return true;
  }
  if (key == KeyNames::Next) {
    Cycle();
    Show();
    return true;
  }
  if (key != names.Submit()) return false;
  if (!source_) {
    Move({1, 0});  // the first press shows where the highlight is
  } else if (carrying_) {
    Play();
  } else if (auto* button = source_->GetComponent<Engine::Button>()) {
    button->Click();
  } else {
    PickUp();
  }
  Show();
  return true;
}

bool BattleKeyPlay::OnAxis(const AxisPositions& axisPositions) {
  const auto frame = static_cast<std::int64_t>(Engine::Time::frameCount());
  const double now = Engine::Time::realtimeSinceStartup();
  const float h = axisPositions.Get(KeyNames::Horizontal);
  const float v = axisPositions.Get(KeyNames::Vertical);
  // Both axes are stepped before the early return below, so the repeat state also sees the stick
  // come back to the centre.
  const int stepX = horizontal_.Step(h, now, frame);
  const int stepY = vertical_.Step(v, now, frame);
  if (std::fabs(h) < AxisRepeat::Threshold && std::fabs(v) < AxisRepeat::Threshold) return false;
  if (stepX != 0) Move({static_cast<float>(stepX), 0});
  if (stepY != 0) Move({0, static_cast<float>(stepY)});
  Show();
  // A stick held past the threshold counts as used even in frames where it makes no step.
  return true;
}

// target_ can outlive a played card, so its frame is tied to carrying_ as well.
void BattleKeyPlay::Show() {
  if (SelectionHighlight* f = sourceFrame.Get())
    f->Follow(source_ ? &Engine::RectTransform::Of(*source_) : nullptr);
  if (SelectionHighlight* f = targetFrame.Get())
    f->Follow(carrying_ && target_ ? &Engine::RectTransform::Of(*target_) : nullptr);
}

void BattleKeyPlay::LateUpdate() {
  // A menu button that went away (the auto button is hidden again) takes the highlight along.
  if (source_ && !source_->activeInHierarchy()) source_.Reset();
  // Comes after the check above, so losing the source also ends the carry in the same frame.
  if (carrying_ && !source_) PutBack();
  Engine::Transform* parent = transform().parent();
  // Later siblings draw in front; the index is compared first so the order is touched only when
  // something was added after this object.
  if (parent && transform().GetSiblingIndex() != parent->childCount() - 1) transform().SetAsLastSibling();
  Show();
}

}  // namespace Orin::SpeedBattles
