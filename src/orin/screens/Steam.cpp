/*
 * Awake publishes this component as the instance; OnDestroy clears it if still its own.
 */
#include "orin/screens/Steam.h"

namespace Orin {

void Steam::UnlockAchievement(const std::string&) {}

void Steam::Awake() { instance = this; }

void Steam::OnDestroy() {
  if (instance == this) instance = nullptr;
}

}  // namespace Orin
