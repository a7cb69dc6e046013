#pragma once
// Hides the mouse cursor on the platforms that ask for it; a desktop player keeps theirs.
// It is kept so the scenes that carry it need no change; on this platform it does nothing.
#include "engine/core/Component.h"

namespace Orin {

class HideCursor : public Engine::Component {};

}  // namespace Orin
