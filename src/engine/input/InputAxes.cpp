/*
 * Builds the table that tells the input module what each axis name reads. LoadStored tries a ready
 * settings asset, then JSON passed through FromJson, and falls back to Defaults. The later lookup
 * goes through Find.
 */
#include "engine/input/InputAxes.h"

#include <SDL.h>

#include "engine/assets/Resources.h"
#include "engine/base/Log.h"
#include "engine/core/App.h"

namespace Engine {

// The first match wins if a name occurs twice. The pointer is valid until axes changes.
const InputAxis* InputAxisSettings::Find(const std::string& name) const {
  for (const auto& a : axes)
    if (a.name == name) return &a;
  return nullptr;
}

std::shared_ptr<InputAxisSettings> InputAxisSettings::Defaults() {
  auto s = std::make_shared<InputAxisSettings>();
  // Sticks rarely rest at exactly 0, so a reading of 0.15 counts as 0. The triggers get no dead
  // zone.
  const float stick = 0.19f;
  s->axes = {
      {"Horizontal", AxisSource::ControllerAxis, SDL_CONTROLLER_AXIS_LEFTX, false, stick},
      {"Vertical", AxisSource::ControllerAxis, SDL_CONTROLLER_AXIS_LEFTY, true, stick},
      {"Right Stick X", AxisSource::ControllerAxis, SDL_CONTROLLER_AXIS_RIGHTX, false, stick},
      {"Right Stick Y", AxisSource::ControllerAxis, SDL_CONTROLLER_AXIS_RIGHTY, true, stick},
      {"Left Trigger", AxisSource::ControllerAxis, SDL_CONTROLLER_AXIS_TRIGGERLEFT, false, 0.0f},
      {"Right Trigger", AxisSource::ControllerAxis, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, false, 0.0f},
      {"Mouse X", AxisSource::MouseX, 0, false, 0.0f},
      {"Mouse Y", AxisSource::MouseY, 0, false, 0.0f},
      {"Mouse ScrollWheel", AxisSource::ScrollWheel, 0, false, 0.0f},
  };
  return s;
}

std::shared_ptr<InputAxisSettings> InputAxisSettings::FromJson(const nlohmann::json& json) {
  auto s = std::make_shared<InputAxisSettings>();
  // A broken document gives an empty table, not the defaults, so each name then reads as unknown.
  if (!json.is_object() || !json.contains("axes") || !json["axes"].is_array()) {
    Log::Warning("InputAxes broken");
    return s;
  }
  for (const auto& e : json["axes"]) {
    // The try block covers a single entry, so one bad axis does not cost the others.
    try {
      InputAxis a;
      a.name = e.at("name").get<std::string>();
      std::string source = e.value("source", "controller");
      if (source == "controller") {
        a.source = AxisSource::ControllerAxis;
        const auto& axis = e.at("axis");
        // The axis may be a number or SDL's own name for it, such as "leftx".
        int value = axis.is_number_integer()
                        ? axis.get<int>()
                        : static_cast<int>(SDL_GameControllerGetAxisFromString(axis.get<std::string>().c_str()));
        // SDL returns -1 for an unknown name, so this check catches bad names as well as bad
        // numbers. The input module uses the value as an array index.
        if (value < 0 || value >= SDL_CONTROLLER_AXIS_MAX) throw std::invalid_argument("unknown axis");
        a.axis = value;
      } else if (source == "mousex") {
        a.source = AxisSource::MouseX;
      } else if (source == "mousey") {
        a.source = AxisSource::MouseY;
      } else if (source == "wheel") {
        a.source = AxisSource::ScrollWheel;
      } else {
        throw std::invalid_argument("unknown source");
      }
      a.invert = e.value("invert", false);
      a.deadZone = e.value("deadZone", 0.0f);
      // Added only after all its fields were read, so a half-read entry cannot get into the table.
      s->axes.push_back(std::move(a));
    } catch (const std::exception&) {
      Log::Warning("InputAxes: skipped an axis that cannot be read");
    }
  }
  return s;
}

std::shared_ptr<InputAxisSettings> InputAxisSettings::LoadStored() {
  if (App* app = App::TryCurrent()) {
    // The ready asset is tried before the JSON of the same name. Without a running app both are
    // skipped.
    if (auto stored = app->resources().Load<InputAxisSettings>("InputAxes")) return stored;
    if (auto json = app->resources().Load<JsonAsset>("InputAxes")) return FromJson(json->data);
  }
  return Defaults();
}

}  // namespace Engine
