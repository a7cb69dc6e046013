#pragma once
// Lets a label ask layout groups for its own preferred size, but no more than a cap: a
// caption grows with its text up to maxWidth and then wraps. A cap below 0 means none.
#include "engine/core/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace Orin {

class LayoutMaxSize : public Engine::Component, public Engine::ILayoutElement {
 public:
  float maxWidth = -1;
  float maxHeight = -1;

  // Setting a preferred size sets the cap and lays the object out again.
  void SetPreferredWidth(float value);
  void SetPreferredHeight(float value);

  float minWidth() const override { return -1; }
  float preferredWidth() const override;
  float flexibleWidth() const override { return -1; }
  float minHeight() const override { return -1; }
  float preferredHeight() const override;
  float flexibleHeight() const override { return -1; }
  int layoutPriority() const override { return 1; }

 private:
  void Rebuild();
};

}  // namespace Orin
