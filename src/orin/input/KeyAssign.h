#pragma once
// A key assignment: the stored table that says which physical keys stand for the game's key
// names ("Submit", "Cancel", "Horizontal", ...). Plain keys, pairs of keys read as a signed
// axis, and the platform's named analogue axes. One name may appear in many entries; the key
// observer merges them (the largest reading wins).
#include <memory>
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"

namespace Orin {

class KeyAssign {
 public:
  struct AppKey {
    std::string name;
    Engine::KeyCode keyCode = Engine::KeyCode::None;
  };
  struct AppAxis {
    std::string name;
    std::string axisName;  // a name of the platform's axis setting ("Horizontal", ...)
  };
  struct AxisButton {
    std::string appKey;
    Engine::KeyCode keyCode = Engine::KeyCode::None;          // reads +1
    Engine::KeyCode negativeKeyCode = Engine::KeyCode::None;  // reads -1
  };

  // Set in the asset.
  std::vector<AppKey> appKeys;
  std::vector<AppAxis> appAxes;
  std::vector<AxisButton> axisButtons;

  const std::vector<AppKey>& AppKeys() const { return appKeys; }
  const std::vector<AppAxis>& AppAxes() const { return appAxes; }
  const std::vector<AxisButton>& AxisButtons() const { return axisButtons; }
};

// Several assignments laid end to end, in list order. No keys at all (as opposed to an empty
// list of keys) means that no assignment has been set yet.
struct MergedKeyAssign {
  std::shared_ptr<const std::vector<KeyAssign::AppKey>> keys;
  std::shared_ptr<const std::vector<KeyAssign::AppAxis>> axes;
  std::shared_ptr<const std::vector<KeyAssign::AxisButton>> axisButtons;

  bool IsSet() const { return keys != nullptr; }
  static MergedKeyAssign Merge(const std::vector<std::shared_ptr<const KeyAssign>>& assigns);
};

}  // namespace Orin
