#pragma once
// The way back of a card the player let go without playing it: a short shake where it was
// refused (none when it was dropped beside every pile), then a quick slide home, after which
// it hides. Game clock; the next drag stops it at once.
#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace Orin::SpeedBattles {

class CardReturn : public Engine::Component {
 public:
  static constexpr float ShakeSeconds = 0.22f;
  static constexpr float ShakeAmplitude = 18;  // canvas units, either side
  static constexpr float ShakeCycles = 3.5f;
  static constexpr float SlideSeconds = 0.16f;

  void Begin(Engine::Vector3 from, Engine::Vector3 to, bool shake);
  // Ends the way back where it is and hides nothing: the caller decides.
  void Stop() { running_ = false; }
  bool running() const { return running_; }
  bool shaking() const { return running_ && shake_ && elapsed_ < ShakeSeconds; }
  float Duration() const { return (shake_ ? ShakeSeconds : 0) + SlideSeconds; }

 protected:
  void Update() override;

 private:
  Engine::Vector3 from_, to_;
  float elapsed_ = 0;
  bool shake_ = false;
  bool running_ = false;
};

}  // namespace Orin::SpeedBattles
