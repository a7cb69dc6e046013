/*
 * Keeps one process-wide table of named sorting layers, where a layer's place in the list is its
 * drawing order, and works out a sprite's local rectangle around its pivot.
 */
#include "engine/render/SpriteRenderer.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/render/Sprite.h"

namespace Engine {

namespace {
struct LayerTable {
  std::vector<std::pair<int, std::string>> layers{{0, "Default"}};  // in drawing order
  int nextId = 1;
};
LayerTable& Layers() {
  static LayerTable table;
  return table;
}
}  // namespace

int SortingLayer::NameToID(const std::string& name) {
  for (auto& [id, n] : Layers().layers)
    if (n == name) return id;
  return 0;
}
std::string SortingLayer::IDToName(int id) {
  for (auto& [i, n] : Layers().layers)
    if (i == id) return n;
  return "Default";
}
// An id that is not in the table gives 0, so its sprites sort together with Default.
int SortingLayer::GetLayerValueFromID(int id) {
  auto& layers = Layers().layers;
  for (std::size_t i = 0; i < layers.size(); ++i)
    if (layers[i].first == id) return static_cast<int>(i);
  return 0;
}
int SortingLayer::Add(const std::string& name) {
  for (auto& [id, n] : Layers().layers)
    if (n == name) return id;
  int id = Layers().nextId++;
  Layers().layers.emplace_back(id, name);
  return id;
}

Rect SpriteRenderer::localBounds() const {
  if (!sprite) return {};
  Vector2 b = sprite->bounds();
  Vector2 p = sprite->pivot();
  // The pivot lands on the local origin: bounds 2 x 1 with pivot (0.5, 0.5) give a rectangle
  // starting at (-1, -0.5).
  return {-p.x * b.x, -p.y * b.y, b.x, b.y};
}

}  // namespace Engine
