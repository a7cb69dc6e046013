/*
 * Reads colours from text in two ways: the engine's parser, which reports failure by a white
 * default or by false, and a strict hexadecimal reader that throws.
 */
#include "orin/novels/ColorUtil.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/base/Utf.h"
#include "engine/text/TextGenerator.h"

namespace Orin::ColorUtil {

Engine::Color ConvertFromString(std::string_view rrggbbaa) {
  Engine::Color color;
  if (!Engine::ParseColor(Engine::Utf::ToUtf16(rrggbbaa), color)) return Engine::Color::white();
  return color;
}

bool TryParseArgbString(std::string_view aarrggbb, Engine::Color& color) {
  Engine::Color parsed;
  if (!Engine::ParseColor(Engine::Utf::ToUtf16(aarrggbb), parsed)) return false;
  // The parser took the first byte for red, so each channel moves one place: #80FF0000 is parsed
  // with r 80 and g FF, and comes out as red FF, alpha 80.
  color = Engine::Color(parsed.g, parsed.b, parsed.a, parsed.r);
  return true;
}

Engine::Color32 ConvertFromAarrggbb(std::string_view src) {
  const std::size_t start = src.find_first_not_of('#');
  // Text of nothing but '#' finds no start; substr would throw out_of_range there, so it becomes
  // an empty view and fails the check below.
  const std::string_view digits = start == std::string_view::npos ? std::string_view() : src.substr(start);
  if (digits.empty() || digits.size() > 8)
    throw std::invalid_argument("not an AARRGGBB colour: " + std::string(src));
  std::uint32_t n = 0;
  for (char c : digits) {
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else throw std::invalid_argument("not an AARRGGBB colour: " + std::string(src));
    // Each digit shifts the earlier ones up by four bits: "F0" gives 15, then 240, which is blue
    // 240 with alpha 0.
    n = n << 4 | static_cast<std::uint32_t>(digit);
  }
  Engine::Color32 color;
  color.a = static_cast<std::uint8_t>(n >> 24);
  color.r = static_cast<std::uint8_t>((n >> 16) & 255);
  color.g = static_cast<std::uint8_t>((n >> 8) & 255);
  color.b = static_cast<std::uint8_t>(n & 255);
  return color;
}

Engine::Color Max(Engine::Color a, Engine::Color b) {
  return {std::max(a.r, b.r), std::max(a.g, b.g), std::max(a.b, b.b), std::max(a.a, b.a)};
}

}  // namespace Orin::ColorUtil
