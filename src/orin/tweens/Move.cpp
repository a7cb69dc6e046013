/*
 * The setters record optional ends per axis and return the tween for chaining. Apply fills in a
 * missing start or end on its first call, then eases the axes that have both.
 */
#include "orin/tweens/Move.h"

namespace Orin::Tweens {

Move::Move(Engine::GameObject* target, float duration, bool scaledTime) : Task(target, duration, scaledTime) {}

std::shared_ptr<Move> Move::To(Engine::Vector3 position) {
  toX_ = position.x;
  toY_ = position.y;
  toZ_ = position.z;
  return Self<Move>();
}

// Leaves x and z as they were, so after To it replaces only the height.
std::shared_ptr<Move> Move::ToY(float value) {
  toY_ = value;
  return Self<Move>();
}

std::shared_ptr<Move> Move::From(Engine::Vector3 position) {
  fromX_ = position.x;
  fromY_ = position.y;
  fromZ_ = position.z;
  return Self<Move>();
}

std::shared_ptr<Move> Move::FromY(float value) {
  fromY_ = value;
  return Self<Move>();
}

// Picks the space for both reading and writing; ends already given are not converted.
std::shared_ptr<Move> Move::Local(bool local) {
  local_ = local;
  return Self<Move>();
}

// Defaults apply only when all three axes of an end are unset. With ToY(5) alone, toX_ and toZ_
// stay empty, so only y moves, from its current value to 5.
void Move::Apply() {
  Engine::Transform& transform = Target()->transform();
  Engine::Vector3 position = local_ ? transform.localPosition() : transform.position();
  // Missing ends default to where the object is at the first update, read before any write.
  if (!toX_ && !toY_ && !toZ_) {
    toX_ = position.x;
    toY_ = position.y;
    toZ_ = position.z;
  }
  if (!fromX_ && !fromY_ && !fromZ_) {
    fromX_ = position.x;
    fromY_ = position.y;
    fromZ_ = position.z;
  }
  const float t = NormalizdElapsedTime();
  // An axis without both ends writes back the coordinate just read.
  if (fromX_ && toX_) position.x = function_(*fromX_, *toX_, t);
  if (fromY_ && toY_) position.y = function_(*fromY_, *toY_, t);
  if (fromZ_ && toZ_) position.z = function_(*fromZ_, *toZ_, t);
  if (local_) transform.SetLocalPosition(position);
  else transform.SetPosition(position);
}

}  // namespace Orin::Tweens
