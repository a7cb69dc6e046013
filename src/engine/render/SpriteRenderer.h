#pragma once
// A sprite in the world (outside any canvas): drawn through the main camera at its object's
// position, the sprite's pivot on the position, sized by the sprite's pixels-per-unit and the
// object's scale. World sprites are ordered by sorting layer, sort order, then hierarchy.
#include <memory>
#include <string>

#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace Engine {

class Sprite;

// The named sorting layers, in drawing order; canvases and world sprites share them.
class SortingLayer {
 public:
  static int NameToID(const std::string& name);  // 0 ("Default") for unknown names
  static std::string IDToName(int id);
  static int GetLayerValueFromID(int id);        // position in the drawing order
  static int Add(const std::string& name);       // appended on top; returns the id
};

class SpriteRenderer : public Component {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::white();
  bool flipX = false, flipY = false;
  int sortingLayerID = 0;
  int sortingOrder = 0;

  // The world rectangle the sprite covers before rotation and scale (local units).
  Rect localBounds() const;
};

}  // namespace Engine
