#pragma once
// Pointer input for tests, at canvas coordinates (0..1920 × 0..1080, origin bottom left).
// Each call is handled at once, so its events have been delivered when it returns.
//
//   Testing::PointerInput pointer(*app);
//   pointer.Click({960, 540});
//   pointer.Drag({100, 100}, {800, 400});   // down, moves past the threshold, up
#include "engine/core/App.h"
#include "engine/ui/EventSystem.h"

namespace Testing {

class PointerInput {
 public:
  // Installs the app's event system if it has none.
  explicit PointerInput(Engine::App& app, int pointerId = Engine::EventSystem::MousePointerId);

  void Move(Engine::Vector2 p);
  void Down(Engine::Vector2 p, Engine::PointerButton b = Engine::PointerButton::Left);
  void Up(Engine::Vector2 p, Engine::PointerButton b = Engine::PointerButton::Left);
  void Click(Engine::Vector2 p, Engine::PointerButton b = Engine::PointerButton::Left);
  // Down at from, `steps` moves along the line to `to`, up at `to`.
  void Drag(Engine::Vector2 from, Engine::Vector2 to, int steps = 4);
  // Wheel notches; positive turns away from the player.
  void Scroll(Engine::Vector2 p, float notches);

  Engine::EventSystem& events() { return *events_; }

 private:
  Engine::EventSystem* events_;
  int pointerId_;
};

}  // namespace Testing
