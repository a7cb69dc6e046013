#pragma once
// The live components of the app, in the order they were enabled, and the per-phase calls
// of Start, Update, LateUpdate and FixedUpdate over them.
#include <vector>

#include "engine/base/Object.h"

namespace Engine {

class Component;
class Object;

class ComponentRunner {
 public:
  void Add(Component* c);     // became active and enabled
  void Remove(Component* c);  // stopped being so
  void QueueStart(Component* c);

  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  std::size_t liveCount() const { return live_.size() - holes_; }

 private:
  template <class F> void ForEachLive(F&& f);
  void Compact();
  std::vector<Component*> live_;
  std::vector<Component*> pendingStart_;
  std::vector<Component*> startBatch_;  // the Starts being run now
  std::size_t holes_ = 0;
  int iterating_ = 0;
};

// Objects and components whose destruction waits for the end of the frame.
class DestroyQueue {
 public:
  void Add(Object* o);
  void Flush();  // destroys what was queued, including what their OnDestroy queues
  bool empty() const { return queue_.empty(); }

 private:
  // Refs, not pointers: a queued object may go with its scene before the queue is flushed.
  std::vector<Ref<Object>> queue_;
};

}  // namespace Engine
