#pragma once
// Colours written as text: the scripts' speaker colours (#RRGGBBAA) and the alpha-first form
// (#AARRGGBB) that some tools write.
//
//   Engine::Color pink = Orin::ColorUtil::ConvertFromString("#FFDDEEFF");
//   Engine::Color32 red = Orin::ColorUtil::ConvertFromAarrggbb("#80FF0000");  // alpha 128
#include <string_view>

#include "engine/base/Math.h"

namespace Orin::ColorUtil {

// An HTML colour (#RRGGBB, #RRGGBBAA or a colour name); white if it is none of these.
Engine::Color ConvertFromString(std::string_view rrggbbaa);
// The same parser, with the first byte read as alpha; false (and `color` untouched) if the
// text is no colour.
bool TryParseArgbString(std::string_view aarrggbb, Engine::Color& color);
// Leading '#'s dropped, the rest one hexadecimal number AARRGGBB. Throws std::invalid_argument
// for an empty rest, a non-hexadecimal digit or more than eight digits.
Engine::Color32 ConvertFromAarrggbb(std::string_view src);
// Channel by channel, the brighter of the two.
Engine::Color Max(Engine::Color a, Engine::Color b);

}  // namespace Orin::ColorUtil
