#pragma once
// UTF-8 (every string of the engine) to code points and UTF-16 code units, and back: the one
// decoder of the engine. Total: a malformed byte becomes U+FFFD and decoding goes on with the
// next byte; in UTF-16 a surrogate half that is not part of a pair becomes U+FFFD and
// decoding goes on with the very next unit (a high half never swallows what follows it).
#include <string>
#include <string_view>

namespace Engine::Utf {

inline constexpr char32_t Replacement = 0xFFFD;

// Decodes the code point at text[i] and moves i past it.
inline char32_t Next(std::string_view text, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char c = byte(i);
  if (c < 0x80) { ++i; return c; }
  int len = (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  if (len == 0 || i + static_cast<std::size_t>(len) > text.size()) { ++i; return Replacement; }
  char32_t cp = c & (0x7F >> len);
  for (int k = 1; k < len; ++k) {
    unsigned char b = byte(i + static_cast<std::size_t>(k));
    if ((b & 0xC0) != 0x80) { ++i; return Replacement; }
    cp = (cp << 6) | (b & 0x3F);
  }
  static constexpr char32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) { ++i; return Replacement; }
  i += static_cast<std::size_t>(len);
  return cp;
}

inline bool IsHighSurrogate(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
inline bool IsLowSurrogate(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Decodes the code point at text[i] (UTF-16) and moves i past it: two units for a pair, one
// for anything else.
inline char32_t Next(std::u16string_view text, std::size_t& i) {
  char32_t u = text[i++];
  if (IsHighSurrogate(u) && i < text.size() && IsLowSurrogate(text[i]))
    return 0x10000 + ((u - 0xD800) << 10) + (static_cast<char32_t>(text[i++]) - 0xDC00);
  if (IsHighSurrogate(u) || IsLowSurrogate(u)) return Replacement;
  return u;
}

inline std::u32string ToUtf32(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) out.push_back(Next(text, i));
  return out;
}

inline void AppendUtf16(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out.push_back(static_cast<char16_t>(cp));
  } else {
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  }
}

inline std::u16string ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) AppendUtf16(out, Next(text, i));
  return out;
}

inline void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

inline std::string ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) AppendUtf8(out, Next(text, i));
  return out;
}

}  // namespace Engine::Utf
