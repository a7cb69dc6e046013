#pragma once
// What the two drag sources share: the card image that follows the pointer.
#include "engine/ui/EventData.h"

namespace Engine {
class Image;
}
namespace Orin {
class SpeedBattle;
}

namespace Orin::SpeedBattles::CardDrag {

// Shows the battle's dragging card with the source's sprite, or cancels the drag when the
// source has nothing to carry, so that no drop follows.
void Begin(SpeedBattle* battle, Engine::Image* source, bool hasCard, Engine::PointerEventData& e);
void Move(SpeedBattle* battle, Engine::PointerEventData& e);
void End(SpeedBattle* battle);

}  // namespace Orin::SpeedBattles::CardDrag
