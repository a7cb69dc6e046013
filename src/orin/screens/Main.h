#pragma once
// The scene the game starts in: nothing to see, it only hands over to the title. The
// persistent scene "System" is loaded beside it before its first frame (SystemScene).
#include "engine/core/Component.h"

namespace Engine {
class Scene;
}

namespace Orin {

class Main : public Engine::Component {
 public:
  static constexpr const char* SceneName = "Main";
  static void Build(Engine::Scene& scene);

 protected:
  void Start() override;
};

}  // namespace Orin
