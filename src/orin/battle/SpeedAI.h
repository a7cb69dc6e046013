#pragma once
// The heroine's side of the battle: not a search, a paced loop. Wait, take the first legal
// discard, slide the card to its pile, apply it if it is still legal, wait again; when she
// cannot discard, refill her empty slots one by one. Difficulty only shortens the waits.
#include <cstdint>

#include "engine/async/Task.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace Engine {
class Image;
}

namespace Orin {
class SpeedBattle;
}

namespace Orin::SpeedBattles {

class BroadCaster;
class Game;

class SpeedAI : public Engine::Component {
 public:
  struct Search {
    bool found = false;
    int handIndex = 0;
    int pileIndex = 0;
  };

  // Set in the scene.
  Engine::Ref<Orin::SpeedBattle> battle;
  Engine::Ref<Engine::Image> draggingCard;  // her own moving card, hidden between moves
  Engine::Ref<BroadCaster> broadCaster;

  std::int32_t Difficulty() const;
  // The factor on every wait and on the card's flight: 1.0, 0.8, or 0.6 from difficulty 2 on.
  float DelayBoost() const;
  static float DelayBoostFor(std::int32_t difficulty);
  // A base wait in milliseconds scaled by DelayBoost and truncated to whole milliseconds.
  static int Wait(std::int32_t difficulty, int baseMilliseconds);

  // Enemy slots 0..3 in order, pile 0 before pile 1: the first legal discard.
  static Search SearchHandToDiscard(const Game& game);

  // Shows the moving card with from's sprite and slides it to the world position.
  Engine::Task<> DragCard(Engine::Image* from, Engine::Vector3 to);

  bool processing() const { return processing_; }

 protected:
  void Update() override;

 private:
  // Started bound to this component, so `this` and the scene's references hold across the
  // awaits: the battle's objects all go with the component.
  Engine::Task<> Process();
  Engine::Task<> RunCycle();

  bool processing_ = false;
  bool announced_ = false;
};

}  // namespace Orin::SpeedBattles
