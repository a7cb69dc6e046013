#pragma once
// Glides its object towards a goal on the fixed step, the remaining distance shrinking to 1%
// per second whatever the step length. It gives way as soon as anything else moves the
// object, and otherwise stays on after it has practically arrived.
#include "engine/core/GameObject.h"

namespace Orin {

class Easing : public Engine::Component {
 public:
  void MoveTo(Engine::Vector3 position, bool local);

  Engine::Vector3 goal;
  Engine::Vector3 previousPosition;
  bool local = false;

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  Engine::Vector3 CurrentPosition() const;
  bool moveRequested_ = false;
};

}  // namespace Orin
