#pragma once
// Sizes its own object to what the object's layout (a layout group, a label) asks for: a list
// that grows with its items, a label box that fits its text.
#include "engine/core/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace Engine {

class ContentSizeFitter : public Component, public ILayoutSelfController {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Fit(int axis);
};

}  // namespace Engine
