#pragma once
// An input source that a test sets frame by frame.
#include <map>
#include <set>
#include <string>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "orin/input/IInput.h"
#include "orin/input/KeyObserver.h"

namespace Testing {

class FakeInput : public Orin::IInput {
 public:
  std::set<Engine::KeyCode> down, up, held;
  std::map<std::string, float> axes;  // by the platform's axis name

  // A press this frame: down and held.
  void Press(Engine::KeyCode k) {
    down.insert(k);
    held.insert(k);
  }
  void NextFrame() {
    down.clear();
    up.clear();
  }

  bool GetKeyDown(const Orin::KeyAssign::AppKey& k) override { return down.count(k.keyCode) > 0; }
  bool GetKeyUp(const Orin::KeyAssign::AppKey& k) override { return up.count(k.keyCode) > 0; }
  bool GetKey(const Orin::KeyAssign::AppKey& k) override { return held.count(k.keyCode) > 0; }
  float GetAxis(const Orin::KeyAssign::AxisButton& b) override {
    return (held.count(b.keyCode) ? 1.0f : 0.0f) - (held.count(b.negativeKeyCode) ? 1.0f : 0.0f);
  }
  float GetAxis(const Orin::KeyAssign::AppAxis& a) override {
    auto it = axes.find(a.axisName);
    return it == axes.end() ? 0.0f : it->second;
  }
};

// A key observer on its own root object, reading a fake source.
inline Orin::KeyObserver* AddObserver(Engine::Scene& scene, std::shared_ptr<FakeInput> input,
                                      std::shared_ptr<const Orin::KeyAssign> assign) {
  auto* observer = Engine::GameObject::CreateRoot(scene, "KeyObserver")->AddComponent<Orin::KeyObserver>();
  observer->defaultKeyAssign = std::move(assign);
  observer->SetAppInput(std::move(input));
  return observer;
}

}  // namespace Testing
