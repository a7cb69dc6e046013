#pragma once
// Silences the engine's log for good once its object starts (a release build's quiet scene).
#include "engine/core/Component.h"

namespace Orin {

class LogDeactivator : public Engine::Component {
 protected:
  void Start() override;
};

}  // namespace Orin
