#include "orin/tweens/Value.h"

namespace Orin::Tweens {

Value::Value(Engine::GameObject* target, float duration, bool scaledTime) : Task(target, duration, scaledTime) {}

std::shared_ptr<Value> Value::To(float value) {
  to_ = value;
  return Self<Value>();
}

std::shared_ptr<Value> Value::From(float value) {
  from_ = value;
  return Self<Value>();
}

std::shared_ptr<Value> Value::Callback(std::function<void(float)> action) {
  if (action) callback_.push_back(std::move(action));
  return Self<Value>();
}

void Value::Apply() {
  if (callback_.empty()) return;
  const float value = function_(from_, to_, NormalizdElapsedTime());
  // By index and by copy: a callback may add another one while we call them.
  for (std::size_t i = 0; i < callback_.size(); ++i) {
    const auto action = callback_[i];
    action(value);
  }
}

}  // namespace Orin::Tweens
