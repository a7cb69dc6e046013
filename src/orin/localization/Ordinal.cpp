#include "orin/localization/Ordinal.h"

#include <cstdint>

#include "engine/base/Utf.h"

namespace Orin::Localizations {

namespace {

// A value that sorts code points as their first UTF-16 unit does (ties between two
// supplementary characters are broken by code point, which matches their pairs' order).
std::uint32_t Utf16Rank(char32_t cp) {
  if (cp < 0xD800) return cp;
  if (cp >= 0x10000) return 0xD800 + (cp - 0x10000);  // D800 .. 10D7FF
  return cp + 0x100000;                               // E000-FFFF after every pair
}

}  // namespace

int Ordinal::Compare(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const std::uint32_t ra = Utf16Rank(Engine::Utf::Next(a, i)), rb = Utf16Rank(Engine::Utf::Next(b, j));
    if (ra != rb) return ra < rb ? -1 : 1;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  // Equal as text; only malformed input gets here with different bytes.
  const int bytes = a.compare(b);
  return bytes < 0 ? -1 : bytes > 0 ? 1 : 0;
}

std::size_t Ordinal::Utf16Length(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size();) n += Engine::Utf::Next(text, i) >= 0x10000 ? 2 : 1;
  return n;
}

}  // namespace Orin::Localizations
