/*
 * Passes a slot's drag events to the shared CardDrag steps and lets the slot take the stock as a
 * drop. The rules are left to the battle.
 */
#include "orin/battle/HandCard.h"

#include "engine/ui/Image.h"
#include "orin/battle/CardDrag.h"
#include "orin/battle/SpeedBattle.h"
#include "orin/battle/StockPile.h"

namespace Orin::SpeedBattles {

Engine::Image* HandCard::image() {
  if (!image_) image_ = GetComponent<Engine::Image>();
  return image_.Get();
}

void HandCard::OnBeginDrag(Engine::PointerEventData& e) {
  // The range is tested before the array is indexed. A missing battle, a bad index or an empty
  // slot all give false, which makes Begin cancel the drag.
  bool hasCard = battle && index >= 0 && index < Game::HandCount &&
                 battle->game().ally.hands[static_cast<std::size_t>(index)].has_value();
  CardDrag::Begin(battle.Get(), image(), hasCard, Carried::Hand(index), e);
}

void HandCard::OnDrag(Engine::PointerEventData& e) { CardDrag::Move(battle.Get(), e); }
void HandCard::OnEndDrag(Engine::PointerEventData&) { CardDrag::End(battle.Get(), transform()); }

void HandCard::OnDrop(Engine::PointerEventData& e) {
  Engine::GameObject* dragged = e.pointerDrag.Get();
  if (!battle || !dragged) return;
  // A dragged object without a StockPile, such as another slot's card, is ignored.
  if (dragged->GetComponent<StockPile>()) battle->OnDroppedStockPileToHand(index);
}

}  // namespace Orin::SpeedBattles
