#pragma once
// The heroine's running commentary on the battle. The battle controller and the opponent
// tell it what happened; for now it listens and says nothing (her lines, face and voice come
// with the commentary itself).
#include "engine/core/Component.h"

namespace Orin::SpeedBattles {

class BroadCaster : public Engine::Component {
 public:
  // Virtual so that a scene can seat a different listener in the same place.
  virtual void OnBattleStart();
  virtual void OnDisturbed();
  virtual void OnEnemyDiscarded();
  virtual void OnAllyDiscarded();
  virtual void OnDrew();
  virtual void OnSpit();
  virtual void OnAllyWon();
  virtual void OnEnemyWon();
};

}  // namespace Orin::SpeedBattles
