#pragma once
// The globally reachable sound player, in the persistent scene.
#include "orin/sound/SoundPlayer.h"

namespace Orin {

class SoundManager : public SoundPlayer {
 public:
  using SoundPlayer::SoundPlayer;
  // None until the persistent scene has made it.
  static SoundManager* Instance();
  // The game's sound-effect player under the parent, playing into the sound mixer.
  static SoundManager* Build(Engine::GameObject& parent);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Orin
