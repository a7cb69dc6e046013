#pragma once
// The pipeline moves whole byte arrays between its stages; this is the one type for them.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Orin::Files {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

inline Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }
inline std::string ToText(ByteView bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace Orin::Files
