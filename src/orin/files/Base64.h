#pragma once
// Standard Base64 (RFC 4648 alphabet, '=' padding). Encoding never breaks lines; decoding
// skips ASCII white space, so text wrapped by other tools still reads.
#include <string>
#include <string_view>

#include "orin/files/Bytes.h"

namespace Orin::Files::Base64 {

std::string Encode(ByteView bytes);
// Throws FormatException for a character outside the alphabet, misplaced padding or a
// length that is not a whole number of 4-character groups.
Bytes Decode(std::string_view text);

}  // namespace Orin::Files::Base64
