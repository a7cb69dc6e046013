#pragma once
// Runs layout passes. Once a frame, after LateUpdate and before drawing, every layout that
// changed is laid out again: one asked for (MarkLayoutForRebuild, which layout components call
// when their settings change) or one whose objects changed (a child added, removed, shown or
// hidden, a rectangle resized, a label's text changed). So a change made anywhere in the frame
// shows in that frame's picture. Code that needs sizes at once (to read a list's height right
// after filling it) asks for an immediate rebuild.
#include <vector>

#include "engine/core/GameObject.h"

namespace Engine {

class LayoutRebuilder {
 public:
  // A rebuild of the layout that the object takes part in, at the end of this frame.
  static void MarkLayoutForRebuild(GameObject& object);
  // The same, now: widths, then heights, of the whole layout the object belongs to.
  static void ForceRebuildLayoutImmediate(GameObject& object);
  // One pass over the layouts of the app (the event system calls it each frame).
  static void RebuildAll();

  // Layout controllers announce themselves while enabled.
  static void Register(Component* controller);
  static void Unregister(Component* controller);

 private:
  static GameObject& LayoutRoot(GameObject& object);
  static void Rebuild(GameObject& root);
};

}  // namespace Engine
