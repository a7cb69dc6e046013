#pragma once
// Where a desktop store's achievements would be unlocked. This build ships without a store,
// so the hook does nothing, and nothing in the game calls it yet.
#include <string>

#include "engine/core/Component.h"

namespace Orin {

class Steam : public Engine::Component {
 public:
  static Steam* Instance() { return instance; }
  void UnlockAchievement(const std::string& id);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline Steam* instance = nullptr;
};

}  // namespace Orin
