#pragma once
// Where tweens are made. Each call creates a tween, starts it and returns it for
// configuration; configure it, and read FinishTask if you want the end, in the same frame:
// the first update runs in this frame's after-late-update phase.
//
//   Orin::Tween::Move(card, 0.3f, true)->To(pile)->Local(true);
//   co_await Orin::Tween::Value(flash, 0.5f, true)->From(1)->Callback(setAlpha)->FinishTask();
#include <memory>

#include "orin/tweens/Move.h"
#include "orin/tweens/Scale.h"
#include "orin/tweens/SoundVolume.h"
#include "orin/tweens/Value.h"

namespace Orin {

class Tween {
 public:
  // scaledTime true: the game clock, which follows the time scale; false: real time.
  static std::shared_ptr<Tweens::Move> Move(Engine::GameObject* target, float duration, bool scaledTime);
  static std::shared_ptr<Tweens::Scale> Scale(Engine::GameObject* target, float duration, bool scaledTime);
  // The tween's target is the object that carries the source.
  static std::shared_ptr<Tweens::SoundVolume> SoundVolume(Engine::AudioSource* audioSource, float duration,
                                                          bool scaledTime);
  static std::shared_ptr<Tweens::Value> Value(Engine::GameObject* target, float duration, bool scaledTime);
};

}  // namespace Orin
