/*
 * Turns a drop into a battle move chosen by the dragged object's component: a hand card passes its
 * slot and this pile's index, a stock pile only the latter.
 */
#include "orin/battle/DiscardPile.h"

#include "orin/battle/HandCard.h"
#include "orin/battle/SpeedBattle.h"
#include "orin/battle/StockPile.h"

namespace Orin::SpeedBattles {

void DiscardPile::OnDrop(Engine::PointerEventData& e) {
  Engine::GameObject* dragged = e.pointerDrag.Get();
  if (!battle || !dragged) return;
  if (auto* hand = dragged->GetComponent<HandCard>())
    battle->OnDroppedHandToDiscardPile(hand->Index(), index);
  else if (dragged->GetComponent<StockPile>())
    battle->OnDroppedStockPileToDiscardPile(index);
}

}  // namespace Orin::SpeedBattles
