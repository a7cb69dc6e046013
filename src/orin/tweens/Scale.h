#pragma once
// Scales an object (its local scale) from one vector to another.
#include <memory>
#include <optional>

#include "orin/tweens/EasingFunction.h"
#include "orin/tweens/Task.h"

namespace Orin::Tweens {

class Scale final : public Task {
 public:
  std::shared_ptr<Scale> To(Engine::Vector3 scale);
  std::shared_ptr<Scale> From(Engine::Vector3 scale);

 protected:
  void Apply() override;

 private:
  friend class Orin::Tween;
  Scale(Engine::GameObject* target, float duration, bool scaledTime);

  std::optional<Engine::Vector3> to_, from_;
  const EasingFunction::Function function_ = EasingFunction::Cubic::EaseOut;
};

}  // namespace Orin::Tweens
