#pragma once
// The sizes an object offers to layout: the highest-priority layout element on the object
// that sets a size decides it (several at the same priority: the largest). Labels and images
// offer their preferred sizes at priority 0, below any LayoutElement.
#include "engine/core/GameObject.h"

namespace Engine {

namespace LayoutUtility {
// axis 0: horizontal, 1: vertical.
float GetMinSize(const GameObject& object, int axis);
float GetPreferredSize(const GameObject& object, int axis);  // never below the minimum
float GetFlexibleSize(const GameObject& object, int axis);
inline float GetMinWidth(const GameObject& o) { return GetMinSize(o, 0); }
inline float GetMinHeight(const GameObject& o) { return GetMinSize(o, 1); }
inline float GetPreferredWidth(const GameObject& o) { return GetPreferredSize(o, 0); }
inline float GetPreferredHeight(const GameObject& o) { return GetPreferredSize(o, 1); }
inline float GetFlexibleWidth(const GameObject& o) { return GetFlexibleSize(o, 0); }
inline float GetFlexibleHeight(const GameObject& o) { return GetFlexibleSize(o, 1); }
// True if a layout element on the object asks to be left out of layout groups.
bool IgnoresLayout(const GameObject& object);
}  // namespace LayoutUtility

}  // namespace Engine
