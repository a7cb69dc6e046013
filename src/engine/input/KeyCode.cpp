/*
 * Translates SDL keyboard, mouse and controller codes into KeyCode values, and turns those values
 * into text and back. The translators keep no state and answer KeyCode::None for input they have
 * no case for. Name and Parse share two constant tables, one of single codes and one of runs of
 * neighbouring codes. Parse finds a run's code by calling Name on each candidate, so the spelling
 * of numbered keys is decided in one place.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <utility>

namespace Engine::KeyCodes {

namespace {
struct Named {
  KeyCode key;
  const char* name;
};

// Name and Parse scan this table before the runs. None is an entry too, so Parse("None") gives the
// same result as an unknown name.
constexpr std::array kNames{
    Named{KeyCode::None, "None"}, Named{KeyCode::Backspace, "Backspace"}, Named{KeyCode::Tab, "Tab"},
    Named{KeyCode::Clear, "Clear"}, Named{KeyCode::Return, "Return"}, Named{KeyCode::Pause, "Pause"},
    Named{KeyCode::Escape, "Escape"}, Named{KeyCode::Space, "Space"}, Named{KeyCode::Exclaim, "Exclaim"},
    Named{KeyCode::DoubleQuote, "DoubleQuote"}, Named{KeyCode::Hash, "Hash"}, Named{KeyCode::Dollar, "Dollar"},
    Named{KeyCode::Percent, "Percent"}, Named{KeyCode::Ampersand, "Ampersand"}, Named{KeyCode::Quote, "Quote"},
    Named{KeyCode::LeftParen, "LeftParen"}, Named{KeyCode::RightParen, "RightParen"},
    Named{KeyCode::Asterisk, "Asterisk"}, Named{KeyCode::Plus, "Plus"}, Named{KeyCode::Comma, "Comma"},
    Named{KeyCode::Minus, "Minus"}, Named{KeyCode::Period, "Period"}, Named{KeyCode::Slash, "Slash"},
    Named{KeyCode::Colon, "Colon"}, Named{KeyCode::Semicolon, "Semicolon"}, Named{KeyCode::Less, "Less"},
    Named{KeyCode::Equals, "Equals"}, Named{KeyCode::Greater, "Greater"}, Named{KeyCode::Question, "Question"},
    Named{KeyCode::At, "At"}, Named{KeyCode::LeftBracket, "LeftBracket"}, Named{KeyCode::Backslash, "Backslash"},
    Named{KeyCode::RightBracket, "RightBracket"}, Named{KeyCode::Caret, "Caret"},
    Named{KeyCode::Underscore, "Underscore"}, Named{KeyCode::BackQuote, "BackQuote"},
    Named{KeyCode::Delete, "Delete"}, Named{KeyCode::KeypadPeriod, "KeypadPeriod"},
    Named{KeyCode::KeypadDivide, "KeypadDivide"}, Named{KeyCode::KeypadMultiply, "KeypadMultiply"},
    Named{KeyCode::KeypadMinus, "KeypadMinus"}, Named{KeyCode::KeypadPlus, "KeypadPlus"},
    Named{KeyCode::KeypadEnter, "KeypadEnter"}, Named{KeyCode::KeypadEquals, "KeypadEquals"},
    Named{KeyCode::UpArrow, "UpArrow"}, Named{KeyCode::DownArrow, "DownArrow"},
    Named{KeyCode::RightArrow, "RightArrow"}, Named{KeyCode::LeftArrow, "LeftArrow"},
    Named{KeyCode::Insert, "Insert"}, Named{KeyCode::Home, "Home"}, Named{KeyCode::End, "End"},
    Named{KeyCode::PageUp, "PageUp"}, Named{KeyCode::PageDown, "PageDown"}, Named{KeyCode::Numlock, "Numlock"},
    Named{KeyCode::CapsLock, "CapsLock"}, Named{KeyCode::ScrollLock, "ScrollLock"},
    Named{KeyCode::RightShift, "RightShift"}, Named{KeyCode::LeftShift, "LeftShift"},
    Named{KeyCode::RightControl, "RightControl"}, Named{KeyCode::LeftControl, "LeftControl"},
    Named{KeyCode::RightAlt, "RightAlt"}, Named{KeyCode::LeftAlt, "LeftAlt"},
    Named{KeyCode::RightCommand, "RightCommand"}, Named{KeyCode::LeftCommand, "LeftCommand"},
    Named{KeyCode::Help, "Help"}, Named{KeyCode::Print, "Print"}, Named{KeyCode::SysReq, "SysReq"},
    Named{KeyCode::Menu, "Menu"},
};

// Runs of consecutive codes named by a prefix and a number or letter.
struct Run {
  // A run covers first to first + count - 1, so the enumerators in between must stay consecutive.
  // F1 with count 15 covers 282 to 296, which ends at F15.
  KeyCode first;
  int count;
  const char* prefix;
  // When true, Name ignores the prefix and turns the offset into a capital letter.
  bool letters;
};
constexpr std::array kRuns{
    Run{KeyCode::Alpha0, 10, "Alpha", false},  Run{KeyCode::A, 26, "", true},
    Run{KeyCode::Keypad0, 10, "Keypad", false}, Run{KeyCode::F1, 15, "F", false},
    Run{KeyCode::Mouse0, 7, "Mouse", false},   Run{KeyCode::JoystickButton0, 20, "JoystickButton", false},
};

constexpr int Code(KeyCode k) { return static_cast<int>(k); }
}  // namespace

// Tries the ranges that can be converted by arithmetic first and leaves the keys whose order
// differs between SDL and KeyCode to the switch.
KeyCode FromSdlKey(SDL_Keycode key) {
  // SDL keeps printable keys as their (lower-case) ASCII code, as our numbering does.
  if (key >= 8 && key <= 127) {
    // Below 32 just these four control codes pass. From 32 on the value is kept, so SDL's 'a' (97)
    // becomes KeyCode::A and SDLK_DELETE (127) becomes KeyCode::Delete.
    if (key == SDLK_BACKSPACE || key == SDLK_TAB || key == SDLK_RETURN || key == SDLK_ESCAPE || key >= 32)
      return static_cast<KeyCode>(key);
    return KeyCode::None;
  }
  // SDL numbers F1 to F12 in one block and F13 onwards in another, while KeyCode has them in a
  // single run, so each block needs its own offset. SDLK_F15 is 2 past SDLK_F13 and gives 294 + 2
  // = 296.
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(Code(KeyCode::F1) + (key - SDLK_F1));
  if (key >= SDLK_F13 && key <= SDLK_F15) return static_cast<KeyCode>(Code(KeyCode::F13) + (key - SDLK_F13));
  // SDL places keypad 0 after keypad 9, but Keypad0 comes before Keypad1 here. The range therefore
  // starts at 1, and 0 has its own case below.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return static_cast<KeyCode>(Code(KeyCode::Keypad1) + (key - SDLK_KP_1));
  switch (key) {
    case SDLK_KP_0: return KeyCode::Keypad0;
    case SDLK_KP_PERIOD: return KeyCode::KeypadPeriod;
    case SDLK_KP_DIVIDE: return KeyCode::KeypadDivide;
    case SDLK_KP_MULTIPLY: return KeyCode::KeypadMultiply;
    case SDLK_KP_MINUS: return KeyCode::KeypadMinus;
    case SDLK_KP_PLUS: return KeyCode::KeypadPlus;
    case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
    case SDLK_KP_EQUALS: return KeyCode::KeypadEquals;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_INSERT: return KeyCode::Insert;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_NUMLOCKCLEAR: return KeyCode::Numlock;
    case SDLK_CAPSLOCK: return KeyCode::CapsLock;
    case SDLK_SCROLLLOCK: return KeyCode::ScrollLock;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RGUI: return KeyCode::RightCommand;
    case SDLK_LGUI: return KeyCode::LeftCommand;
    case SDLK_HELP: return KeyCode::Help;
    case SDLK_PRINTSCREEN: return KeyCode::Print;
    case SDLK_SYSREQ: return KeyCode::SysReq;
    case SDLK_MENU: return KeyCode::Menu;
    case SDLK_PAUSE: return KeyCode::Pause;
    case SDLK_CLEAR: return KeyCode::Clear;
    default: return KeyCode::None;
  }
}

// Needs a switch because SDL counts left, middle, right, while KeyCode counts left, right, middle.
// Mouse5 and Mouse6 are never produced here.
KeyCode FromMouseButton(int sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return KeyCode::Mouse0;
    case SDL_BUTTON_RIGHT: return KeyCode::Mouse1;
    case SDL_BUTTON_MIDDLE: return KeyCode::Mouse2;
    case SDL_BUTTON_X1: return KeyCode::Mouse3;
    case SDL_BUTTON_X2: return KeyCode::Mouse4;
    default: return KeyCode::None;
  }
}

KeyCode FromControllerButton(int sdlButton) {
  // Twenty is the length of the JoystickButton run (330 to 349). Without the check a larger number
  // would run past JoystickButton19, and SDL's invalid button, -1, would become Mouse6 (329).
  if (sdlButton < 0 || sdlButton >= 20) return KeyCode::None;
  return static_cast<KeyCode>(Code(KeyCode::JoystickButton0) + sdlButton);
}

// Looks for a single name first, then for a run that contains the code.
std::string Name(KeyCode key) {
  for (const auto& n : kNames)
    if (n.key == key) return n.name;
  for (const auto& r : kRuns) {
    // The offset into the run both tests membership and supplies the suffix. Keypad3 is 259, so
    // 259 - 256 = 3 gives "Keypad3"; F5 is 286, so its offset 4 is raised by one to give "F5".
    int i = Code(key) - Code(r.first);
    if (i < 0 || i >= r.count) continue;
    if (r.letters) return std::string(1, static_cast<char>('A' + i));
    // F keys count from 1, everything else from 0.
    return std::string(r.prefix) + std::to_string(r.first == KeyCode::F1 ? i + 1 : i);
  }
  // A code found in neither table is written as its decimal number. Parse does not read that form
  // back.
  return std::to_string(Code(key));
}

// Matching is exact and case-sensitive: "Space" is found, "space" gives KeyCode::None.
KeyCode Parse(const std::string& name) {
  for (const auto& n : kNames)
    if (name == n.name) return n.key;
  for (const auto& r : kRuns) {
    // Compares against the generated name of each code in the run. An unknown name goes through
    // all 88 run codes, each with its own pass over kNames, so this suits loading assignments
    // better than per-frame use.
    for (int i = 0; i < r.count; ++i) {
      auto k = static_cast<KeyCode>(Code(r.first) + i);
      if (Name(k) == name) return k;
    }
  }
  return KeyCode::None;
}

}  // namespace Engine::KeyCodes
