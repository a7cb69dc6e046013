#pragma once
// A developer's capture of the talk window's text, on the platforms that have one.
// It is kept so the scenes that carry it need no change; on this platform it does nothing.
#include "engine/core/Component.h"

namespace Orin {

class TextScreenshot : public Engine::Component {};

}  // namespace Orin
