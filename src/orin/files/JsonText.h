#pragma once
// JSON text to Value and back. Reading follows the object formatter's rules (every number is
// a double, every object a Dictionary in member order) and refuses nesting deeper than
// MaxDepth, so hostile text cannot exhaust the stack of the code that walks the result.
// Writing is compact or indented (four spaces, one member per line).
#include <string>
#include <string_view>

#include "orin/files/Value.h"

namespace Orin::Files::JsonText {

inline constexpr int MaxDepth = 64;

// Throws SerializationException for text that is not one JSON value (trailing text
// included), invalid UTF-8, a number outside the range of a double, or nesting beyond MaxDepth.
// A repeated member name keeps its first place and its last value.
Value Parse(std::string_view text);

// Throws SerializationException for a non-finite number, a string that is not UTF-8 or
// nesting beyond MaxDepth.
std::string Write(const Value& value, bool indented);

}  // namespace Orin::Files::JsonText
