/*
 * Switches the engine's log off when the component starts.
 */
#include "orin/ui/LogDeactivator.h"

#include "engine/base/Log.h"

namespace Orin {

void LogDeactivator::Start() { Engine::Log::SetEnabled(false); }

}  // namespace Orin
