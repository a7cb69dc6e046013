/*
 * Turns the keys and axes of an input source into lists of names and axis values, refilled each
 * frame in Observe and passed on by KeyBind::SendSignals. Start falls back to the default
 * assignment only if none is in force yet, and Update does nothing until there is both an
 * assignment and a source. The two button queries ask the source directly instead of reading the
 * frame's lists, so their answer doesn't depend on whether Update has already run.
 */
#include "orin/input/KeyObserver.h"

#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "orin/input/DefaultKeyAssign.h"
#include "orin/input/KeyBind.h"

namespace Orin {

KeyObserver* KeyObserver::Instance() { return Engine::InstanceSlot<KeyObserver>::Get(); }

KeyObserver& KeyObserver::Build(Engine::GameObject& object) {
  auto* observer = object.AddComponent<KeyObserver>();
  observer->defaultKeyAssign = Engine::Resources::Load<KeyAssign>(DefaultKeyAssignName);
  if (!observer->defaultKeyAssign) {
    // Without an assignment no key would work at all: fall back to the one we ship.
    Engine::Log::Warning(std::string(DefaultKeyAssignName) + " missing");
    observer->defaultKeyAssign = MakeDefaultKeyAssign();
  }
  return *observer;
}

void KeyObserver::Awake() { Engine::InstanceSlot<KeyObserver>::Register(this); }
void KeyObserver::OnDestroy() { Engine::InstanceSlot<KeyObserver>::Unregister(this); }

void KeyObserver::SetAppInput(std::shared_ptr<IInput> input) { appInput_ = std::move(input); }

void KeyObserver::SetKeyAssign(const std::vector<std::shared_ptr<const KeyAssign>>& keyAssigns) {
  keyAssign_ = MergedKeyAssign::Merge(keyAssigns);
}

void KeyObserver::Start() {
  if (!keyAssign_.IsSet() && defaultKeyAssign) SetKeyAssign({defaultKeyAssign});
}

bool KeyObserver::GetButtonDown(const std::string& name) const {
  if (!keyAssign_.IsSet() || !appInput_) return false;
  for (const auto& k : *keyAssign_.keys)
    if (k.name == name && appInput_->GetKeyDown(k)) return true;
  return false;
}

bool KeyObserver::GetButton(const std::string& name) const {
  if (!keyAssign_.IsSet() || !appInput_) return false;
  for (const auto& k : *keyAssign_.keys)
    if (k.name == name && appInput_->GetKey(k)) return true;
  return false;
}

void KeyObserver::Update() {
  if (!keyAssign_.IsSet() || !appInput_) return;
  Observe();
  KeyBind::SendSignals(downKeys_, upKeys_, axisPositions_);
}

// Several assigned keys may share a name, so a name can appear more than once in downKeys_ or
// upKeys_.
void KeyObserver::Observe() {
  downKeys_.clear();
  upKeys_.clear();
  axisPositions_.Clear();
  IInput& input = *appInput_;
  for (const auto& k : *keyAssign_.keys) {
    if (input.GetKeyDown(k)) downKeys_.push_back(k.name);
    if (input.GetKeyUp(k)) upKeys_.push_back(k.name);
    // A held key also counts as an axis of its own name at full deflection, so a stick at -0.4
    // under that name loses to it.
    if (input.GetKey(k)) axisPositions_.Set(k.name, 1);
  }
  // Of several sources for one name the one pushed furthest speaks; a tie keeps the earlier.
  auto offer = [this](const std::string& name, float value) {
    // A resting axis leaves no entry at all. Readings of 0.3, -0.8 and 0.8 for one name end as
    // -0.8.
    if (value == 0) return;
    const float* old = axisPositions_.Find(name);
    if (!old || std::fabs(*old) < std::fabs(value)) axisPositions_.Set(name, value);
  };
  for (const auto& b : *keyAssign_.axisButtons) offer(b.appKey, input.GetAxis(b));
  for (const auto& a : *keyAssign_.axes) offer(a.name, input.GetAxis(a));
}

}  // namespace Orin
