#pragma once
// Keys and axes as game code reads them, once per frame: down this frame, up this frame,
// held, and the raw value of a named axis. Reads the input module of the running app; with no
// module every key reads up and every axis 0.
//
//   if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) ...
//   float x = Engine::Input::GetAxisRaw("Horizontal");
#include <string>

#include "engine/base/Math.h"
#include "engine/input/KeyCode.h"

namespace Engine::Input {

bool GetKey(KeyCode key);
bool GetKeyDown(KeyCode key);
bool GetKeyUp(KeyCode key);
bool anyKey();
bool anyKeyDown();
// -1..1 (triggers 0..1), no smoothing; 0 for names the axis setting does not know.
float GetAxisRaw(const std::string& axisName);
// Where the mouse is, in window pixels from the top left.
Vector2 mousePosition();
int connectedControllers();

}  // namespace Engine::Input
