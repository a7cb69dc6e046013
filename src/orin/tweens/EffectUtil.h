#pragma once
// Blinks: three times off for 50 ms and on for 50 ms, 300 ms in all on the game clock. A
// graphic (an image) or a sprite blinks by turning fully transparent black and back to the
// colour it had; an object by being deactivated and activated, and ends active whatever it
// was before. A target destroyed meanwhile ends the blink quietly.
#include "engine/async/Task.h"

namespace Engine {
class GameObject;
class Graphic;
class SpriteRenderer;
}  // namespace Engine

namespace Orin {

struct EffectUtil {
  // An Engine::Image, or any other graphic of a canvas.
  static Engine::Task<> Flash(Engine::Graphic* image);
  static Engine::Task<> Flash(Engine::SpriteRenderer* sprite);
  static Engine::Task<> Flash(Engine::GameObject* object);
};

}  // namespace Orin
