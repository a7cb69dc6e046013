#pragma once
// Ordinal order of UTF-8 strings as their UTF-16 code units would sort them, case-sensitive.
// The stored table is searched with this order, so the tool that sorts the keys and the game
// that searches them must agree on it. It is not byte order: a character above U+FFFF (a
// surrogate pair, D800-DFFF) sorts before U+E000-U+FFFF.
#include <cstddef>
#include <string_view>

namespace Orin::Localizations {

struct Ordinal {
  // Negative, zero or positive. Malformed bytes count as U+FFFD, as the text model reads them;
  // two different malformed strings still never compare equal.
  static int Compare(std::string_view a, std::string_view b);
  static bool Less(std::string_view a, std::string_view b) { return Compare(a, b) < 0; }
  // The number of UTF-16 code units of the text.
  static std::size_t Utf16Length(std::string_view text);
};

}  // namespace Orin::Localizations
