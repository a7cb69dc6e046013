#pragma once
// The key names the game's controls listen for. The default assignment maps keys to them;
// a control names one of these (or any other name an assignment defines).
namespace Orin::KeyNames {

inline constexpr const char* Submit = "Submit";  // Enter, keypad Enter, Space, gamepad A
inline constexpr const char* Cancel = "Cancel";  // Escape, Backspace, gamepad B
// Moving between controls: -1 left/down, +1 right/up (arrows, d-pad, left stick).
inline constexpr const char* Horizontal = "Horizontal";
inline constexpr const char* Vertical = "Vertical";
// The same arrows and d-pad as presses, so that a tap shorter than a frame still moves.
inline constexpr const char* Left = "Left";
inline constexpr const char* Right = "Right";
inline constexpr const char* Up = "Up";
inline constexpr const char* Down = "Down";
// The next control in reading order, round to the first after the last (Tab).
inline constexpr const char* Next = "Next";
// Scrolling a long text: a page at a time (Page Up / Page Down), or smoothly with the right
// stick (+1 up).
inline constexpr const char* PageUp = "PageUp";
inline constexpr const char* PageDown = "PageDown";
inline constexpr const char* ScrollVertical = "ScrollVertical";
// The story reader.
inline constexpr const char* Advance = "Advance";  // Enter, Space, gamepad A
inline constexpr const char* Back = "Back";        // Page Up, gamepad left trigger
inline constexpr const char* Hide = "Hide";        // H, gamepad Y
inline constexpr const char* Auto = "Auto";        // A, gamepad X
inline constexpr const char* Skip = "Skip";        // either Ctrl held, gamepad right shoulder or trigger
inline constexpr const char* History = "History";  // L, gamepad left shoulder

}  // namespace Orin::KeyNames
