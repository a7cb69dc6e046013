#pragma once
// The game's strings are UTF-8; its text model counts UTF-16 code units, as the label's
// per-character layout does. The engine's converter is the one place the two meet: both
// directions are total, a malformed sequence becoming U+FFFD, so a bad byte in a content
// file shows as one replacement glyph and never stops the story.
#include "engine/base/Utf.h"

namespace Orin {
using Engine::Utf::ToUtf16;
using Engine::Utf::ToUtf8;
}  // namespace Orin
