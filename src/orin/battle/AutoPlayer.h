#pragma once
// Plays the player's side by itself, one action a frame, when the player asks for it after
// losing often. It tells the commentator nothing: only the redraw shows its moves.
#include "engine/core/Component.h"

namespace Orin {
class SpeedBattle;
}

namespace Orin::SpeedBattles {

class AutoPlayer : public Engine::Component {
 public:
  Engine::Ref<Orin::SpeedBattle> battle;  // set in the scene

  // One action for the player, if any: a discard, else a draw, else a spit. True if it moved.
  bool Act();

 protected:
  void Update() override { Act(); }
};

}  // namespace Orin::SpeedBattles
