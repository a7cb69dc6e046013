#pragma once
// The pointer side of the window's input: the mouse, its wheel and fingers on a touch screen,
// turned from SDL's events into pointer events in canvas units (origin bottom left, y up,
// 1920 × 1080 for the whole window). The input module publishes them; the user interface's
// event system consumes them, so every click, drag and touch enters the engine here.
#include <SDL.h>

#include <optional>

#include "engine/base/Math.h"

namespace Engine {

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

// The mouse is pointer -1; touches use their finger's number (0, 1, ...).
inline constexpr int MousePointerId = -1;

struct PointerEvent {
  enum class Kind {
    Move,
    Down,
    Up,
    // The wheel (or a touchpad's two-finger scroll); `position` is unset, the mouse's last
    // position applies.
    Scroll,
    // The mouse left the window.
    Leave,
  };
  Kind kind = Kind::Move;
  Vector2 position;
  PointerButton button = PointerButton::Left;
  int pointerId = MousePointerId;
  // Wheel notches, fractions included; y > 0 is away from the player.
  Vector2 scrollDelta;
};

// The pointer event an SDL event stands for, if any. Mouse events that SDL synthesises from
// touches are skipped (the finger comes as itself), and touches synthesised from the mouse
// likewise.
std::optional<PointerEvent> PointerEventFromSdl(const SDL_Event& e);

}  // namespace Engine
