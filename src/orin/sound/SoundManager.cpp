/*
 * Makes one sound player reachable from everywhere: Awake puts it in the instance slot and
 * OnDestroy takes it out.
 */
#include "orin/sound/SoundManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "orin/sound/MixerManager.h"

namespace Orin {

SoundManager* SoundManager::Instance() { return Engine::InstanceSlot<SoundManager>::Get(); }

SoundManager* SoundManager::Build(Engine::GameObject& parent) {
  // The output group is fixed in the template here, so the mixer manager has to exist before Build
  // runs.
  auto mixers = MixerManager::Instance();
  return parent.CreateChild("Sound")->AddComponent<SoundManager>(ObjectTemplate(mixers ? mixers->soundGroup() : nullptr));
}

void SoundManager::Awake() { Engine::InstanceSlot<SoundManager>::Register(this); }

void SoundManager::OnDestroy() { Engine::InstanceSlot<SoundManager>::Unregister(this); }

}  // namespace Orin
