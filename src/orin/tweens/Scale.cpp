/*
 * Eases all three axes of the local scale with the same progress, between ends set by chained
 * calls or taken from the object.
 */
#include "orin/tweens/Scale.h"

namespace Orin::Tweens {

Scale::Scale(Engine::GameObject* target, float duration, bool scaledTime) : Task(target, duration, scaledTime) {}

std::shared_ptr<Scale> Scale::To(Engine::Vector3 scale) {
  to_ = scale;
  return Self<Scale>();
}

std::shared_ptr<Scale> Scale::From(Engine::Vector3 scale) {
  from_ = scale;
  return Self<Scale>();
}

void Scale::Apply() {
  Engine::Transform& transform = Target()->transform();
  // A missing end is captured on the first call, before the write below, and kept, so later frames
  // do not ease from an already changed scale.
  if (!to_) to_ = transform.localScale();
  if (!from_) from_ = transform.localScale();
  const float t = NormalizdElapsedTime();
  transform.SetLocalScale({function_(from_->x, to_->x, t), function_(from_->y, to_->y, t),
                           function_(from_->z, to_->z, t)});
}

}  // namespace Orin::Tweens
