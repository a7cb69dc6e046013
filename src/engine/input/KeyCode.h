#pragma once
// One numbering for every button the player can press: keyboard keys, mouse buttons and
// game-controller buttons. The values follow the numbering of the 2D engines whose stored key
// assignments we read, so an assignment written as numbers keeps its meaning.
#include <cstdint>
#include <string>

#include <SDL.h>

namespace Engine {

enum class KeyCode : std::int32_t {
  None = 0,
  Backspace = 8, Tab = 9, Clear = 12, Return = 13, Pause = 19, Escape = 27, Space = 32,
  Exclaim = 33, DoubleQuote = 34, Hash = 35, Dollar = 36, Percent = 37, Ampersand = 38, Quote = 39,
  LeftParen = 40, RightParen = 41, Asterisk = 42, Plus = 43, Comma = 44, Minus = 45, Period = 46, Slash = 47,
  Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Colon = 58, Semicolon = 59, Less = 60, Equals = 61, Greater = 62, Question = 63, At = 64,
  LeftBracket = 91, Backslash = 92, RightBracket = 93, Caret = 94, Underscore = 95, BackQuote = 96,
  A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Delete = 127,
  Keypad0 = 256, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
  KeypadPeriod = 266, KeypadDivide = 267, KeypadMultiply = 268, KeypadMinus = 269, KeypadPlus = 270,
  KeypadEnter = 271, KeypadEquals = 272,
  UpArrow = 273, DownArrow = 274, RightArrow = 275, LeftArrow = 276,
  Insert = 277, Home = 278, End = 279, PageUp = 280, PageDown = 281,
  F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, F13, F14, F15,
  Numlock = 300, CapsLock = 301, ScrollLock = 302,
  RightShift = 303, LeftShift = 304, RightControl = 305, LeftControl = 306, RightAlt = 307, LeftAlt = 308,
  RightCommand = 309, LeftCommand = 310,
  Help = 315, Print = 316, SysReq = 317, Menu = 319,
  // Mouse buttons: left, right, middle, then the side buttons.
  Mouse0 = 323, Mouse1, Mouse2, Mouse3, Mouse4, Mouse5, Mouse6,
  // Controller buttons, numbered by SDL's game-controller layout (see GamepadButton below),
  // from any connected controller.
  JoystickButton0 = 330, JoystickButton1, JoystickButton2, JoystickButton3, JoystickButton4,
  JoystickButton5, JoystickButton6, JoystickButton7, JoystickButton8, JoystickButton9,
  JoystickButton10, JoystickButton11, JoystickButton12, JoystickButton13, JoystickButton14,
  JoystickButton15, JoystickButton16, JoystickButton17, JoystickButton18, JoystickButton19,
};

// Controller buttons under names, in SDL's game-controller order: JoystickButton0 + the
// SDL_GameControllerButton value. A controller is read through SDL's mapping, so "South" is
// the bottom face button whatever the make.
namespace GamepadButton {
inline constexpr KeyCode South = KeyCode::JoystickButton0;      // A / Cross
inline constexpr KeyCode East = KeyCode::JoystickButton1;       // B / Circle
inline constexpr KeyCode West = KeyCode::JoystickButton2;       // X / Square
inline constexpr KeyCode North = KeyCode::JoystickButton3;      // Y / Triangle
inline constexpr KeyCode Back = KeyCode::JoystickButton4;
inline constexpr KeyCode Guide = KeyCode::JoystickButton5;
inline constexpr KeyCode Start = KeyCode::JoystickButton6;
inline constexpr KeyCode LeftStick = KeyCode::JoystickButton7;
inline constexpr KeyCode RightStick = KeyCode::JoystickButton8;
inline constexpr KeyCode LeftShoulder = KeyCode::JoystickButton9;
inline constexpr KeyCode RightShoulder = KeyCode::JoystickButton10;
inline constexpr KeyCode DPadUp = KeyCode::JoystickButton11;
inline constexpr KeyCode DPadDown = KeyCode::JoystickButton12;
inline constexpr KeyCode DPadLeft = KeyCode::JoystickButton13;
inline constexpr KeyCode DPadRight = KeyCode::JoystickButton14;
}  // namespace GamepadButton

namespace KeyCodes {
// KeyCode::None for keys the numbering has no place for.
KeyCode FromSdlKey(SDL_Keycode key);
KeyCode FromMouseButton(int sdlButton);  // SDL_BUTTON_LEFT ... X2
KeyCode FromControllerButton(int sdlButton);
// "Space", "A", "Mouse0", "JoystickButton3": the names stored assignments may use.
std::string Name(KeyCode key);
KeyCode Parse(const std::string& name);  // KeyCode::None when unknown
}  // namespace KeyCodes

}  // namespace Engine
