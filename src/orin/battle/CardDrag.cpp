/*
 * Shows the battle's one dragging image under the pointer: Begin gives it the source's sprite,
 * Move places it and End hides it.
 */
#include "orin/battle/CardDrag.h"

#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "orin/battle/SpeedBattle.h"

namespace Orin::SpeedBattles::CardDrag {

void Begin(SpeedBattle* battle, Engine::Image* source, bool hasCard, Engine::PointerEventData& e) {
  Engine::Image* dragging = battle ? battle->DraggingCard() : nullptr;
  // Cancelling tells the sender that no drag began, and the image stays as it was.
  if (!hasCard || !source || !dragging) {
    e.CancelDrag();
    return;
  }
  dragging->SetSprite(source->sprite());
  dragging->gameObject().SetActive(true);
  // Placed at once, so the image does not appear where the last drag left it.
  Move(battle, e);
}

void Move(SpeedBattle* battle, Engine::PointerEventData& e) {
  Engine::Image* dragging = battle ? battle->DraggingCard() : nullptr;
  if (!dragging) return;
  // Pointer events carry canvas units; the battle converts from screen points as the
  // drawing camera sees them.
  Engine::Vector2 screen = Engine::Screen::CanvasToScreen(e.position);
  dragging->transform().SetPosition(battle->ScreenToWorldPoint(screen));
}

void End(SpeedBattle* battle) {
  if (Engine::Image* dragging = battle ? battle->DraggingCard() : nullptr) dragging->gameObject().SetActive(false);
}

}  // namespace Orin::SpeedBattles::CardDrag
