#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "orin/sound/MusicSymbol.h"

namespace Orin {

// Plays its scene's music on the scene's first frame.
class MusicStarter : public Engine::Component {
 public:
  explicit MusicStarter(std::shared_ptr<MusicSymbol> bgm = nullptr) : bgm_(std::move(bgm)) {}
  const std::shared_ptr<MusicSymbol>& bgm() const { return bgm_; }

 protected:
  void Start() override;

 private:
  std::shared_ptr<MusicSymbol> bgm_;
};

}  // namespace Orin
