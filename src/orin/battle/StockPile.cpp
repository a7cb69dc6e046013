/*
 * Hands the stock's drag events to CardDrag, with the battle and the stock's own image.
 */
#include "orin/battle/StockPile.h"

#include "engine/ui/Image.h"
#include "orin/battle/CardDrag.h"
#include "orin/battle/SpeedBattle.h"

namespace Orin::SpeedBattles {

Engine::Image* StockPile::image() {
  if (!image_) image_ = GetComponent<Engine::Image>();
  return image_.Get();
}

void StockPile::OnBeginDrag(Engine::PointerEventData& e) {
  // With no battle set this is false before the game is read; an empty stock also gives false.
  bool hasCard = battle && !battle->game().ally.stockPile.empty();
  CardDrag::Begin(battle.Get(), image(), hasCard, Carried::Stock(), e);
}

void StockPile::OnDrag(Engine::PointerEventData& e) { CardDrag::Move(battle.Get(), e); }
void StockPile::OnEndDrag(Engine::PointerEventData&) { CardDrag::End(battle.Get(), transform()); }

}  // namespace Orin::SpeedBattles
