/*
 * Turns test gestures into direct calls on the app's event system, all under the one pointer id
 * chosen at construction. Click and Drag are composed of Move, Down and Up, so they take the same
 * path as single steps.
 */
#include "support/PointerInput.h"

#include "engine/input/InputModule.h"

namespace Testing {

PointerInput::PointerInput(Engine::App& app, int pointerId) : pointerId_(pointerId) {
  events_ = app.GetModule<Engine::EventSystem>();
  if (!events_) events_ = app.AddModule(std::make_unique<Engine::EventSystem>(app));
}

void PointerInput::Move(Engine::Vector2 p) { events_->PointerMove(p, pointerId_); }
void PointerInput::Down(Engine::Vector2 p, Engine::PointerButton b) { events_->PointerDown(p, b, pointerId_); }
void PointerInput::Up(Engine::Vector2 p, Engine::PointerButton b) { events_->PointerUp(p, b, pointerId_); }

void PointerInput::Click(Engine::Vector2 p, Engine::PointerButton b) {
  Move(p);
  Down(p, b);
  Up(p, b);
}

void PointerInput::Drag(Engine::Vector2 from, Engine::Vector2 to, int steps) {
  Move(from);
  Down(from);
  if (steps < 1) steps = 1;
  // Dragging from x 100 to 800 in 4 steps visits 275, 450, 625 and 800; without the cast, i /
  // steps would be integer division.
  for (int i = 1; i <= steps; ++i) Move(Engine::Vector2::Lerp(from, to, static_cast<float>(i) / steps));
  Up(to);
}

void PointerInput::Scroll(Engine::Vector2 p, float notches) { events_->Scroll(p, {0, notches}, pointerId_); }

}  // namespace Testing
