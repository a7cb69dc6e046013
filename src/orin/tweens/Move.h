#pragma once
// Moves an object's position, world or local, axis by axis: only the axes that end up with
// both a start and an end value move; the others stay wherever something else puts them.
#include <memory>
#include <optional>

#include "orin/tweens/EasingFunction.h"
#include "orin/tweens/Task.h"

namespace Orin::Tweens {

class Move final : public Task {
 public:
  std::shared_ptr<Move> To(Engine::Vector3 position);
  std::shared_ptr<Move> ToY(float value);
  std::shared_ptr<Move> From(Engine::Vector3 position);
  std::shared_ptr<Move> FromY(float value);
  std::shared_ptr<Move> Local(bool local);

 protected:
  void Apply() override;

 private:
  friend class Orin::Tween;
  Move(Engine::GameObject* target, float duration, bool scaledTime);

  bool local_ = false;
  std::optional<float> toX_, toY_, toZ_;
  std::optional<float> fromX_, fromY_, fromZ_;
  const EasingFunction::Function function_ = EasingFunction::Cubic::EaseOut;
};

}  // namespace Orin::Tweens
