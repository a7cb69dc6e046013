#pragma once
// Whether the screen has to be drawn again. Drawing and presenting an unchanged screen is most
// of what an idle game costs, so the window draws only after something visible changed: a
// transform, a graphic's mesh or colour, a canvas group's alpha, a texture, an object or
// component switched on or off, the window exposed or resized. The engine asks for the frame
// itself wherever those change; game code calls Request() only after writing a public field
// that is drawn (a sprite renderer's colour, say).
//
//   Engine::Redraw::Request();   // the next frame draws
#include <atomic>
#include <cstdint>

namespace Engine {

class Redraw {
 public:
  // The next frame draws. Any thread.
  static void Request() { requested_.store(true, std::memory_order_relaxed); }
  static bool Requested() { return requested_.load(std::memory_order_relaxed); }
  // Clears the request and says whether there was one (the window, before it draws).
  static bool Take() { return requested_.exchange(false, std::memory_order_relaxed); }
  // Frames drawn so far in the process; the loop compares it to tell an idle frame.
  static std::uint64_t framesDrawn() { return framesDrawn_.load(std::memory_order_relaxed); }
  static void CountFrame() { framesDrawn_.fetch_add(1, std::memory_order_relaxed); }

 private:
  static inline std::atomic<bool> requested_{true};
  static inline std::atomic<std::uint64_t> framesDrawn_{0};
};

}  // namespace Engine
