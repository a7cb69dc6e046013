#pragma once
// What the two drag sources share: the card image that follows the pointer, and what becomes
// of it when the drag ends: gone onto the pile that took it, or back to where it came from,
// with a shake when the pile refused it.
#include "engine/ui/EventData.h"
#include "orin/battle/DropRules.h"

namespace Engine {
class Image;
class Transform;
}  // namespace Engine
namespace Orin {
class SpeedBattle;
}

namespace Orin::SpeedBattles::CardDrag {

// Shows the battle's dragging card with the source's sprite, or cancels the drag when the
// source has nothing to carry, so that no drop follows.
void Begin(SpeedBattle* battle, Engine::Image* source, bool hasCard, Carried carried, Engine::PointerEventData& e);
void Move(SpeedBattle* battle, Engine::PointerEventData& e);
void End(SpeedBattle* battle, Engine::Transform& source);

}  // namespace Orin::SpeedBattles::CardDrag
