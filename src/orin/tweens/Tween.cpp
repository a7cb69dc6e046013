/*
 * Each factory allocates a tween of its kind and hands it to Task::Launch, whose result goes
 * straight back to the caller. Settings such as To and From are therefore chained onto a tween
 * that is already launched.
 */
#include "orin/tweens/Tween.h"

namespace Orin {

std::shared_ptr<Tweens::Move> Tween::Move(Engine::GameObject* target, float duration, bool scaledTime) {
  return Tweens::Task::Launch(std::shared_ptr<Tweens::Move>(new Tweens::Move(target, duration, scaledTime)));
}

std::shared_ptr<Tweens::Scale> Tween::Scale(Engine::GameObject* target, float duration, bool scaledTime) {
  return Tweens::Task::Launch(std::shared_ptr<Tweens::Scale>(new Tweens::Scale(target, duration, scaledTime)));
}

std::shared_ptr<Tweens::SoundVolume> Tween::SoundVolume(Engine::AudioSource* audioSource, float duration,
                                                        bool scaledTime) {
  return Tweens::Task::Launch(
      std::shared_ptr<Tweens::SoundVolume>(new Tweens::SoundVolume(audioSource, duration, scaledTime)));
}

std::shared_ptr<Tweens::Value> Tween::Value(Engine::GameObject* target, float duration, bool scaledTime) {
  // Value's constructor is private and Tween is its friend, so the new expression has to stand
  // here; make_shared could not reach it.
  return Tweens::Task::Launch(std::shared_ptr<Tweens::Value>(new Tweens::Value(target, duration, scaledTime)));
}

}  // namespace Orin
