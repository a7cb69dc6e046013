#include "orin/input/KeyBind.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace Orin {

KeyBind::KeyBindBuffer KeyBind::keyBindsBuffer;

std::vector<KeyBind*>& KeyBind::Instances() {
  // Kept in the order the controls were enabled, so equal orders resolve the same way
  // every frame.
  static std::vector<KeyBind*> instances;
  return instances;
}

void KeyBind::OnEnable() {
  Instances().push_back(this);
  Modified = true;
  ++instancesVersion;
}

void KeyBind::OnDisable() {
  std::erase(Instances(), this);
  Modified = true;
  ++instancesVersion;
}

Engine::Canvas* KeyBind::RootCanvas() {
  if (Engine::Canvas* c = rootCanvas.Get()) return c;
  auto* nearest = GetComponentInParent<Engine::Canvas>();
  rootCanvas = nearest ? nearest->rootCanvas() : nullptr;
  return rootCanvas.Get();
}

void KeyBind::RefreshRootCanvas() {
  Engine::Canvas* c = rootCanvas.Get();
  if (!c) return;
  for (const Engine::GameObject* o = &gameObject(); o; o = o->parent())
    if (o == &c->gameObject()) return;
  rootCanvas.Reset();
}

const std::vector<Engine::Ref<KeyBind>>& KeyBind::KeyBindBuffer::Items() {
  const auto frame = static_cast<std::int64_t>(Engine::Time::frameCount());
  // Frame numbers start again with every app (tests make many): a change of the set of
  // controls also calls for a rebuild, so a new app never sees the last one's receivers.
  if (frame == lastRefreshedTime && builtFromVersion == instancesVersion) return items;
  lastRefreshedTime = frame;
  builtFromVersion = instancesVersion;

  keyBindPositions.clear();
  RenderOrder blockerOrder;
  bool haveBlocker = false;
  for (KeyBind* bind : Instances()) {
    if (!bind->gameObject().activeInHierarchy()) continue;
    bind->RefreshRootCanvas();
    RenderOrder order(bind->RootCanvas(), &bind->gameObject(), bind->orderInObject);
    if (haveBlocker && blockerOrder > order) continue;  // hidden behind the blocker
    keyBindPositions.emplace_back(order, bind);
    if (bind->BlockingSignals()) {
      haveBlocker = true;
      blockerOrder = order;
    }
  }
  std::stable_sort(keyBindPositions.begin(), keyBindPositions.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  items.clear();
  for (const auto& [order, bind] : keyBindPositions) {
    items.emplace_back(bind);
    if (bind->BlockingSignals()) break;
  }
  keyBindPositions.clear();
  return items;
}

namespace {

// Offers one signal front to back; true when someone consumed it. A handler that throws is
// logged and counts as not consuming, so one broken control does not eat the player's keys.
template <class F>
bool Offer(const std::vector<Engine::Ref<KeyBind>>& receivers, F&& handle) {
  for (const auto& ref : receivers) {
    KeyBind* bind = ref.Get();
    if (!bind) continue;
    bool consumed = false;
    try {
      consumed = handle(*bind);
    } catch (const std::exception& e) {
      Engine::Log::Exception(e);
    }
    if (consumed) return true;
    if (ref && bind->BlockingSignals()) return false;
  }
  return false;
}

}  // namespace

void KeyBind::SendSignals(const std::vector<std::string>& downKeys, const std::vector<std::string>& upKeys,
                          const AxisPositions& axisPositions) {
  // A copy: a handler may enable or disable controls (open or close a window) meanwhile.
  const std::vector<Engine::Ref<KeyBind>> receivers = keyBindsBuffer.Items();
  if (Modified) {
    Modified = false;
    for (const auto& ref : receivers) {
      KeyBind* bind = ref.Get();
      if (!bind) continue;
      bind->OnSelected();
      if (ref && bind->BlockingSignals()) break;
    }
  }
  for (const auto& key : downKeys)
    if (Offer(receivers, [&](KeyBind& b) { return b.OnKeyDown(key); })) return;
  for (const auto& key : upKeys)
    if (Offer(receivers, [&](KeyBind& b) { return b.OnKeyUp(key); })) return;
  Offer(receivers, [&](KeyBind& b) { return b.OnAxis(axisPositions); });
}

}  // namespace Orin
