#pragma once
// Drives a plain number and hands it to callbacks each frame: opacities, flashes, anything
// that is not a position, scale or volume.
#include <functional>
#include <memory>
#include <vector>

#include "orin/tweens/EasingFunction.h"
#include "orin/tweens/Task.h"

namespace Orin::Tweens {

class Value final : public Task {
 public:
  std::shared_ptr<Value> To(float value);
  std::shared_ptr<Value> From(float value);
  // Adds a callback; all of them are called each frame in the order they were added.
  std::shared_ptr<Value> Callback(std::function<void(float)> action);

 protected:
  void Apply() override;

 private:
  friend class Orin::Tween;
  Value(Engine::GameObject* target, float duration, bool scaledTime);

  float to_ = 0, from_ = 0;
  std::vector<std::function<void(float)>> callback_;
  const EasingFunction::Function function_ = EasingFunction::Linear;
};

}  // namespace Orin::Tweens
