#pragma once
// A centre pile as a drop target for the player's cards and stock.
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace Orin {
class SpeedBattle;
}

namespace Orin::SpeedBattles {

class DiscardPile : public Engine::Component, public Engine::IDropHandler {
 public:
  // Set in the scene.
  Engine::Ref<Orin::SpeedBattle> battle;
  int index = 0;

  void OnDrop(Engine::PointerEventData& e) override;
};

}  // namespace Orin::SpeedBattles
