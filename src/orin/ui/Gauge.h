#pragma once
// A value bar with its caption ("Life 7/10"): the fill and the number run from the old value
// to the new one in 0.2 s of real time, while CurrentValue holds the new value at once.
#include <cstdint>
#include <string>

#include "engine/async/Task.h"
#include "engine/base/Object.h"
#include "engine/core/Component.h"

namespace Engine {
class Image;
class Label;
}  // namespace Engine

namespace Orin {

class Gauge : public Engine::Component {
 public:
  static constexpr double AnimationSeconds = 0.2;

  Engine::Ref<Engine::Image> value;  // set on the object: filled, its fill amount is the ratio
  Engine::Ref<Engine::Label> label;  // set on the object
  std::string text = "Life {value}/{max}";

  std::int32_t CurrentValue() const { return currentValue; }

  Engine::Task<> SetValue(std::int32_t to, std::int32_t max);
  Engine::Task<> SetValue(std::int32_t from, std::int32_t to, std::int32_t max);

  // The caption for a value: text with every "{value}" and "{max}" filled in.
  std::string Caption(std::int64_t shown, std::int32_t max) const;

 private:
  Engine::Task<> Animate(std::int32_t from, std::int32_t to, std::int32_t max);
  void Show(float v, std::int32_t max);

  std::int32_t currentValue = 0;
};

}  // namespace Orin
