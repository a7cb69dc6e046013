#pragma once
// Where a key-bound control sits in the drawing order, so that keys go to what the player
// sees in front. Larger is further in front.
#include <compare>
#include <cstdint>

namespace Engine {
class Canvas;
class GameObject;
}  // namespace Engine

namespace Orin {

class RenderOrder {
 public:
  RenderOrder() = default;
  // Measures the object's place below the canvas.
  RenderOrder(const Engine::Canvas* canvas, const Engine::GameObject* object, std::int32_t orderInObject);
  RenderOrder(const Engine::Canvas* canvas, double hierarchyPosition, std::int32_t orderInObject)
      : canvas_(canvas), hierarchyPosition_(hierarchyPosition), orderInObject_(orderInObject) {}

  const Engine::Canvas* canvas() const { return canvas_; }
  double hierarchyPosition() const { return hierarchyPosition_; }  // [0, 1), drawing order
  std::int32_t orderInObject() const { return orderInObject_; }

  // -1, 0 or 1: 1 when x is in front of y.
  static int Compare(const RenderOrder& x, const RenderOrder& y);
  // 1 when canvas x draws in front of canvas y.
  static int CompareCanvas(const Engine::Canvas* x, const Engine::Canvas* y);
  int CompareTo(const RenderOrder& other) const { return Compare(*this, other); }
  bool operator>(const RenderOrder& other) const { return Compare(*this, other) > 0; }
  bool operator<(const RenderOrder& other) const { return Compare(*this, other) < 0; }

 private:
  // Only used as an identity between the calls of one hand-over, never kept longer.
  const Engine::Canvas* canvas_ = nullptr;
  double hierarchyPosition_ = 0;
  std::int32_t orderInObject_ = 0;
};

}  // namespace Orin
