#pragma once
// The mark that says "click for more": once a line has been typed out and the window waits
// for the reader, a small gold triangle sits just after the line's last character, at the
// height of its glyphs (past a reading that overhangs the end, never under it), and bobs
// gently a few times, then rests. In automatic mode the wait's gauge takes its place.
//
// The talk window's own layout says where the last character is drawn, so the mark follows
// the line's wrapping, its language's face and size, and the ruby over its end.
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/core/Component.h"

namespace Engine {
class GameObject;
class Image;
}  // namespace Engine

namespace Orin {

class TalkWindow;

class LineEndMark : public Engine::Component {
 public:
  static constexpr float Gap = 10;        // from the last glyph's advance to the mark
  static constexpr float Bob = 6;         // how far it rises and falls
  static constexpr double Period = 1.2;   // seconds of real time for one rise and fall
  static constexpr int Bobs = 4;          // rises and falls before it rests

  // Set in the window.
  Engine::Ref<TalkWindow> window;
  Engine::Ref<Engine::GameObject> place;  // a child of the message label, moved to the line's end
  Engine::Ref<Engine::GameObject> mark;   // the triangle, in place
  Engine::Ref<Engine::Image> gauge;       // the automatic mode's gauge, in place; shown by the story
  Engine::Ref<Engine::GameObject> groove; // under the gauge, shown with it

  // The line is whole and waits: the place is shown.
  bool Waiting() const;
  // Where the place stands, in the message label's space (from its pivot).
  Engine::Vector2 At() const { return at_; }

 protected:
  void LateUpdate() override;

 private:
  void Follow();
  Engine::Vector2 at_{0, 0};
  int generation_ = -1;
  double waitedSince_ = 0;  // real time at which the line's wait began
};

}  // namespace Orin
