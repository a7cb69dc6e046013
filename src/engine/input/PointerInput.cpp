/*
 * Translates one SDL event at a time into a PointerEvent and keeps no state between calls. The
 * result starts as a default event, which stands for the mouse, and each case fills in what its
 * kind needs. Mouse positions go straight to Screen for conversion to canvas units, while finger
 * positions are first scaled to the window.
 */
#include "engine/input/PointerInput.h"

#include "engine/render/Screen.h"

namespace Engine {

namespace {
Vector2 WindowToCanvas(float x, float y) { return Screen::WindowToCanvas({x, y}); }

// SDL gives touch positions as 0..1 of the window.
Vector2 TouchToCanvas(float x, float y) {
  // In a window 800 wide, a touch at x 0.25 becomes 200 before the conversion.
  Vector2Int size = Screen::windowSize();
  return Screen::WindowToCanvas({x * static_cast<float>(size.x), y * static_cast<float>(size.y)});
}
}  // namespace

std::optional<PointerEvent> PointerEventFromSdl(const SDL_Event& e) {
  PointerEvent out;
  switch (e.type) {
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      out.kind = PointerEvent::Kind::Move;
      out.position = WindowToCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      return out;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      // Side buttons make no pointer event; the input module handles them only as keys.
      if (e.button.button == SDL_BUTTON_LEFT) out.button = PointerButton::Left;
      else if (e.button.button == SDL_BUTTON_RIGHT) out.button = PointerButton::Right;
      else if (e.button.button == SDL_BUTTON_MIDDLE) out.button = PointerButton::Middle;
      else return std::nullopt;
      out.kind = e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down : PointerEvent::Kind::Up;
      out.position = WindowToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      return out;
    case SDL_MOUSEWHEEL: {
      // A flipped wheel reports reversed signs, so both axes are turned back.
      float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      out.kind = PointerEvent::Kind::Scroll;
      // Fractions of a notch too, so a touchpad scrolls smoothly.
      out.scrollDelta = {e.wheel.preciseX * flip, e.wheel.preciseY * flip};
      return out;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
      out.kind = e.type == SDL_FINGERDOWN     ? PointerEvent::Kind::Down
                 : e.type == SDL_FINGERMOTION ? PointerEvent::Kind::Move
                                              : PointerEvent::Kind::Up;
      // SDL's finger id has 64 bits. Keeping the low 31 makes the result non-negative, so a finger
      // can never be mistaken for MousePointerId, -1.
      out.pointerId = static_cast<int>(e.tfinger.fingerId & 0x7fffffff);
      out.position = TouchToCanvas(e.tfinger.x, e.tfinger.y);
      return out;
    case SDL_WINDOWEVENT:
      if (e.window.event != SDL_WINDOWEVENT_LEAVE) return std::nullopt;
      out.kind = PointerEvent::Kind::Leave;
      return out;
    default:
      return std::nullopt;
  }
}

}  // namespace Engine
