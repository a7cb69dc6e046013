#pragma once
// Where the key observer reads its keys. The platform's keyboard and controllers by default;
// a replay or a test puts another source in its place.
#include "orin/input/KeyAssign.h"

namespace Orin {

class IInput {
 public:
  virtual ~IInput() = default;
  virtual bool GetKeyDown(const KeyAssign::AppKey& key) = 0;  // went down in this frame
  virtual bool GetKeyUp(const KeyAssign::AppKey& key) = 0;    // went up in this frame
  virtual bool GetKey(const KeyAssign::AppKey& key) = 0;      // held
  virtual float GetAxis(const KeyAssign::AxisButton& button) = 0;
  virtual float GetAxis(const KeyAssign::AppAxis& axis) = 0;
};

// The platform, read directly: names are ignored, only the key codes and axis names count.
class DefaultInput : public IInput {
 public:
  bool GetKeyDown(const KeyAssign::AppKey& key) override;
  bool GetKeyUp(const KeyAssign::AppKey& key) override;
  bool GetKey(const KeyAssign::AppKey& key) override;
  // -1, 0 or +1: the positive key held minus the negative key held.
  float GetAxis(const KeyAssign::AxisButton& button) override;
  // The raw value of the platform's axis, -1 to 1, unsmoothed.
  float GetAxis(const KeyAssign::AppAxis& axis) override;
};

}  // namespace Orin
