/*
 * Answers each query straight from the engine's input state, holding nothing between calls.
 */
#include "engine/input/Input.h"
#include "orin/input/IInput.h"

namespace Orin {

bool DefaultInput::GetKeyDown(const KeyAssign::AppKey& key) { return Engine::Input::GetKeyDown(key.keyCode); }
bool DefaultInput::GetKeyUp(const KeyAssign::AppKey& key) { return Engine::Input::GetKeyUp(key.keyCode); }
bool DefaultInput::GetKey(const KeyAssign::AppKey& key) { return Engine::Input::GetKey(key.keyCode); }

float DefaultInput::GetAxis(const KeyAssign::AxisButton& button) {
  // Both keys held cancel out: 1 - 1 gives 0, the same as neither held, so Left and Right together
  // do not move.
  return (Engine::Input::GetKey(button.keyCode) ? 1.0f : 0.0f) -
         (Engine::Input::GetKey(button.negativeKeyCode) ? 1.0f : 0.0f);
}

float DefaultInput::GetAxis(const KeyAssign::AppAxis& axis) { return Engine::Input::GetAxisRaw(axis.axisName); }

}  // namespace Orin
