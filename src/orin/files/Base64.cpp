/*
 * Turns bytes into Base64 text and back, and throws on malformed text rather than returning part
 * of the bytes. Encode packs three bytes into 24 bits and cuts them into four 6-bit indexes into
 * kAlphabet. Decode reverses this through kTable, which is built from the same alphabet at compile
 * time, so the two directions cannot drift apart.
 */
#include "orin/files/Base64.h"

#include <array>

#include "orin/files/FileExceptions.h"

namespace Orin::Files::Base64 {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t kSkip = 0xFE, kBad = 0xFF;

// Real values are 0 to 63, so kSkip and kBad can share the table with them.
constexpr std::array<std::uint8_t, 256> MakeTable() {
  std::array<std::uint8_t, 256> t{};
  for (auto& v : t) v = kBad;
  for (std::uint8_t i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = i;
  for (char c : {' ', '\t', '\r', '\n'}) t[static_cast<unsigned char>(c)] = kSkip;
  return t;
}
constexpr auto kTable = MakeTable();
}  // namespace

std::string Encode(ByteView bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    std::uint32_t n = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += kAlphabet[n & 63];
  }
  std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    // One byte left gives two characters and two '=': 0x4D yields the indexes 19 and 16, hence
    // TQ==.
    std::uint32_t n = bytes[i] << 16;
    if (rest == 2) n |= bytes[i + 1] << 8;
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

Bytes Decode(std::string_view text) {
  Bytes out;
  out.reserve(text.size() / 4 * 3);
  std::uint32_t group = 0;
  int filled = 0;   // characters of the current group
  int padding = 0;  // '=' seen so far; only more '=' and white space may follow
  for (char ch : text) {
    std::uint8_t v = kTable[static_cast<unsigned char>(ch)];
    if (v == kSkip) continue;
    // '=' is kBad in the table, so it must be handled before that test.
    if (ch == '=') {
      // Padding fills the last one or two places of a group that has at least two characters.
      if (filled + padding < 2) throw FormatException("misplaced Base64 padding");
      ++padding;
      if (filled + padding > 4) throw FormatException("misplaced Base64 padding");
      continue;
    }
    if (v == kBad) throw FormatException("invalid character in Base64 text");
    if (padding > 0) throw FormatException("Base64 text continues after its padding");
    group = (group << 6) | v;
    if (++filled == 4) {
      out.push_back(static_cast<std::uint8_t>(group >> 16));
      out.push_back(static_cast<std::uint8_t>(group >> 8));
      out.push_back(static_cast<std::uint8_t>(group));
      group = 0;
      filled = 0;
    }
  }
  if (filled == 0 && padding == 0) return out;
  // TQ without its padding stops here, with 2 + 0.
  if (filled + padding != 4) throw FormatException("truncated Base64 text");
  // Two characters carry 12 bits and three carry 18, so the low 4 or 2 bits are shifted out. For
  // TQ== the group is 19 * 64 + 16 = 1232, and 1232 >> 4 is 77, the 0x4D again.
  if (filled == 2) {
    out.push_back(static_cast<std::uint8_t>(group >> 4));
  } else {  // three characters
    out.push_back(static_cast<std::uint8_t>(group >> 10));
    out.push_back(static_cast<std::uint8_t>(group >> 2));
  }
  return out;
}

}  // namespace Orin::Files::Base64
