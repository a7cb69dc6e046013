#pragma once
// The player's face-down stock pile as a drag source: onto a slot to draw, onto the
// player's centre pile to spit.
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace Engine {
class Image;
}
namespace Orin {
class SpeedBattle;
}

namespace Orin::SpeedBattles {

class StockPile : public Engine::Component,
                  public Engine::IBeginDragHandler,
                  public Engine::IDragHandler,
                  public Engine::IEndDragHandler {
 public:
  Engine::Ref<Orin::SpeedBattle> battle;  // set in the scene

  Engine::Image* image();

  void OnBeginDrag(Engine::PointerEventData& e) override;
  void OnDrag(Engine::PointerEventData& e) override;
  void OnEndDrag(Engine::PointerEventData& e) override;

 private:
  Engine::Ref<Engine::Image> image_;
};

}  // namespace Orin::SpeedBattles
