#pragma once
// Whether the game shows on a small touch screen (a phone), decided once at start-up: in the
// browser, a page whose device has a coarse pointer (or touch points) and a screen no more
// than PhoneShortSide CSS pixels on its shorter side; on the desktop, where the command line
// says --phone (to try the phone's layout in a window of any size).
namespace Engine::TouchScreen {

inline constexpr int PhoneShortSide = 540;

bool IsSmall(int argc, const char* const* argv);

}  // namespace Engine::TouchScreen
