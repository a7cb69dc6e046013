/*
 * Gives each object a fresh id and a shared life token, which the destructor turns off so every
 * Ref reads empty.
 */
#include "engine/base/Object.h"

namespace Engine {

namespace {
int nextInstanceId = 1;
}

Object::Object(std::string name)
    : token_(std::make_shared<detail::LifeToken>()), name_(std::move(name)), instanceId_(nextInstanceId++) {}

Object::~Object() { token_->alive = false; }

void Object::Destroy(Object* object) {
  if (object) object->QueueDestroy();
}

}  // namespace Engine
