#pragma once
// Base of the controls that answer key names (see KeyObserver). Each frame the observer's
// key names are offered to the enabled controls, front-most first, until one consumes a name
// or a control that blocks signals has had its turn: a dialog's buttons answer Enter, the
// screen behind does not.
//
// A new screen or window binds its controls by adding components beside them:
//
//   button->gameObject().AddComponent<SubmitKeyButton>();             // Enter / A clicks it
//   close->gameObject().AddComponent<CancelKeyButton>();              // Escape / B clicks it
//   retry->gameObject().AddComponent<KeyBindButton>()->key = "Retry";  // any assigned name
//   root.AddComponent<KeySignalBlocker>();                            // nothing behind hears keys
//   KeyNavigator::Attach(root);        // arrows / d-pad move a highlight, Submit presses it
//
// Controls on one object are ordered by orderInObject (larger in front).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "orin/input/AxisPositions.h"
#include "orin/input/RenderOrder.h"

namespace Engine {
class Canvas;
}

namespace Orin {

class KeyBind : public Engine::Component {
 public:
  // Set on the object: the larger is in front of other controls on the same object.
  std::int32_t orderInObject = 0;

  virtual bool BlockingSignals() const { return false; }
  // True when the name was consumed: nobody behind gets it.
  virtual bool OnKeyDown(const std::string&) { return false; }
  virtual bool OnKeyUp(const std::string&) { return false; }
  virtual bool OnAxis(const AxisPositions&) { return false; }
  // The set of receivers changed and this control is among them.
  virtual void OnSelected() {}

  Engine::Canvas* RootCanvas();
  void RefreshRootCanvas();

  // Called once per frame by the key observer.
  static void SendSignals(const std::vector<std::string>& downKeys, const std::vector<std::string>& upKeys,
                          const AxisPositions& axisPositions);

  // The receivers of this frame, front-most first, ending at the first that blocks.
  struct KeyBindBuffer {
    std::int64_t lastRefreshedTime = -1;
    std::vector<std::pair<RenderOrder, KeyBind*>> keyBindPositions;  // scratch
    std::vector<Engine::Ref<KeyBind>> items;
    std::uint64_t builtFromVersion = 0;
    const std::vector<Engine::Ref<KeyBind>>& Items();
  };
  static KeyBindBuffer keyBindsBuffer;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static std::vector<KeyBind*>& Instances();
  static inline bool Modified = false;
  static inline std::uint64_t instancesVersion = 0;  // counts enables and disables
  Engine::Ref<Engine::Canvas> rootCanvas;
};

}  // namespace Orin
