#pragma once
// One of the player's four slots: a drag source for its card, and a drop target for the
// stock pile (drawing into an empty slot).
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace Engine {
class Image;
}
namespace Orin {
class SpeedBattle;
}

namespace Orin::SpeedBattles {

class HandCard : public Engine::Component,
                 public Engine::IBeginDragHandler,
                 public Engine::IDragHandler,
                 public Engine::IEndDragHandler,
                 public Engine::IDropHandler {
 public:
  // Set in the scene.
  Engine::Ref<Orin::SpeedBattle> battle;
  int index = 0;

  int Index() const { return index; }
  Engine::Image* image();

  void OnBeginDrag(Engine::PointerEventData& e) override;
  void OnDrag(Engine::PointerEventData& e) override;
  void OnEndDrag(Engine::PointerEventData& e) override;
  void OnDrop(Engine::PointerEventData& e) override;

 private:
  Engine::Ref<Engine::Image> image_;
};

}  // namespace Orin::SpeedBattles
