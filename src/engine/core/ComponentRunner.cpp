#include "engine/core/ComponentRunner.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"

namespace Engine {

// A component's exception ends that call only, as in the engines this mirrors.
#define ORIN_GUARD(call)            \
  try {                             \
    call;                           \
  } catch (const std::exception& e) { \
    Log::Exception(e);              \
  }

void ComponentRunner::Add(Component* c) {
  c->runnerSlot_ = static_cast<int>(live_.size());
  live_.push_back(c);
}

void ComponentRunner::Remove(Component* c) {
  if (c->runnerSlot_ >= 0) {
    live_[c->runnerSlot_] = nullptr;
    c->runnerSlot_ = -1;
    ++holes_;
    if (!iterating_ && holes_ > 32 && holes_ * 2 > live_.size()) Compact();
  }
  if (!c->pendingStart_) return;
  // A component disabled before its first frame must be queued again when re-enabled; one
  // that goes while a batch of Starts runs (a Start destroyed it, or unloaded its scene) is
  // taken out of that batch, which never reaches it.
  for (auto* list : {&pendingStart_, &startBatch_})
    for (auto& p : *list)
      if (p == c) p = nullptr;
  c->pendingStart_ = false;
}

void ComponentRunner::QueueStart(Component* c) {
  if (c->started_ || c->pendingStart_) return;
  c->pendingStart_ = true;
  pendingStart_.push_back(c);
}

void ComponentRunner::Compact() {
  std::size_t out = 0;
  for (std::size_t i = 0; i < live_.size(); ++i) {
    if (!live_[i]) continue;
    live_[i]->runnerSlot_ = static_cast<int>(out);
    live_[out++] = live_[i];
  }
  live_.resize(out);
  holes_ = 0;
}

void ComponentRunner::RunStarts() {
  if (!startBatch_.empty()) return;  // a Start that steps the frame: the outer pass goes on
  while (!pendingStart_.empty()) {
    startBatch_.swap(pendingStart_);
    for (std::size_t i = 0; i < startBatch_.size(); ++i) {
      Component* c = startBatch_[i];
      if (!c) continue;
      c->pendingStart_ = false;
      if (c->started_ || !c->live_) continue;
      c->started_ = true;
      ORIN_GUARD(c->Start());
    }
    startBatch_.clear();
  }
}

template <class F>
void ComponentRunner::ForEachLive(F&& f) {
  ++iterating_;
  // Components enabled during the pass wait for the next frame.
  const std::size_t n = live_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = live_[i];
    if (c && c->started_) ORIN_GUARD(f(c));
  }
  --iterating_;
  if (!iterating_ && holes_ > 0 && holes_ * 4 > live_.size()) Compact();
}

void ComponentRunner::RunFixedUpdate() {
  ForEachLive([](Component* c) { c->FixedUpdate(); });
}
void ComponentRunner::RunUpdate() {
  ForEachLive([](Component* c) { c->Update(); });
}
void ComponentRunner::RunLateUpdate() {
  ForEachLive([](Component* c) { c->LateUpdate(); });
}

void DestroyQueue::Add(Object* o) { queue_.push_back(o); }

void DestroyQueue::Flush() {
  if (!queue_.empty()) Redraw::Request();  // whatever goes may have been on screen
  for (int round = 0; round < 100 && !queue_.empty(); ++round) {
    // A batch may hold an object and its own child: the child's Ref reads empty by then.
    std::vector<Ref<Object>> refs;
    refs.swap(queue_);
    for (auto& r : refs) {
      Object* o = r.Get();
      if (!o) continue;  // went with a parent earlier in the batch
      if (auto* go = dynamic_cast<GameObject*>(o)) {
        go->DisableTree();
        go->DestroyTree();
        auto owned = go->Detach();
        owned.reset();
      } else if (auto* c = dynamic_cast<Component*>(o)) {
        GameObject& owner = c->gameObject();
        owner.DestroyComponent(c);
      }
    }
  }
}

}  // namespace Engine
