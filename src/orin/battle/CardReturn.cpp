/*
 * Moves an object by frame time along a path fixed in Begin: an optional shake about the start,
 * then a slide to the end. Update does nothing until Begin has run, and rests again once the slide
 * is over.
 */
#include "orin/battle/CardReturn.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Time.h"
#include "engine/core/GameObject.h"

namespace Orin::SpeedBattles {

void CardReturn::Begin(Engine::Vector3 from, Engine::Vector3 to, bool shake) {
  from_ = from;
  to_ = to;
  shake_ = shake;
  elapsed_ = 0;
  running_ = true;
  transform().SetPosition(from);
}

void CardReturn::Update() {
  if (!running_) return;
  elapsed_ += Engine::Time::deltaTime();
  const float shakeTime = shake_ ? ShakeSeconds : 0;
  if (elapsed_ < shakeTime) {
    // A "no" of the head: side to side, dying away.
    const float t = elapsed_ / ShakeSeconds;
    // The swing shrinks with 1 - t, so it has died out when the slide takes over from from_ and
    // the card does not jump.
    const float dx = ShakeAmplitude * (1 - t) * std::sin(2 * std::numbers::pi_v<float> * ShakeCycles * t);
    transform().SetPosition({from_.x + dx, from_.y, from_.z});
    return;
  }
  const float u = std::min(1.0f, (elapsed_ - shakeTime) / SlideSeconds);
  // Fast at first, then slowing: at u = 0.5 the card has covered 0.75 of the way.
  const float eased = 1 - (1 - u) * (1 - u);
  transform().SetPosition({from_.x + (to_.x - from_.x) * eased, from_.y + (to_.y - from_.y) * eased,
                           from_.z + (to_.z - from_.z) * eased});
  if (u >= 1) {
    running_ = false;
    gameObject().SetActive(false);
  }
}

}  // namespace Orin::SpeedBattles
