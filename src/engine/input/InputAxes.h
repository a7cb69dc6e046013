#pragma once
// The named analogue axes of the platform ("Horizontal", "Right Trigger", ...): a stored
// setting that says which controller axis, or mouse motion, each name reads.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

enum class AxisSource {
  ControllerAxis,  // an SDL_GameControllerAxis of any connected controller
  MouseX,          // mouse motion this frame, in window pixels (right is positive)
  MouseY,          // up is positive
  ScrollWheel,     // wheel notches this frame (away from the player is positive)
};

struct InputAxis {
  std::string name;
  AxisSource source = AxisSource::ControllerAxis;
  int axis = 0;            // SDL_GameControllerAxis for ControllerAxis
  bool invert = false;     // SDL's sticks read down as positive; "Vertical" wants up
  float deadZone = 0.0f;   // values closer to 0 than this read as 0
};

class InputAxisSettings {
 public:
  std::vector<InputAxis> axes;

  const InputAxis* Find(const std::string& name) const;

  // Left stick as "Horizontal"/"Vertical", the right stick, both triggers, the mouse.
  static std::shared_ptr<InputAxisSettings> Defaults();
  // {"axes": [{"name": "Horizontal", "source": "controller", "axis": "leftx", "invert": false,
  //            "deadZone": 0.2}, {"name": "Mouse X", "source": "mousex"}]}
  // Entries that cannot be read are left out with a log line.
  static std::shared_ptr<InputAxisSettings> FromJson(const nlohmann::json& json);
  // The stored setting "InputAxes" (a registered asset or assets/InputAxes.json), else the
  // defaults.
  static std::shared_ptr<InputAxisSettings> LoadStored();
};

}  // namespace Engine
