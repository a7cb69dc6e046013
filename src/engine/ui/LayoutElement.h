/*
 * Keeps layout wishes as plain values that are read through the ILayoutElement and ILayoutIgnorer
 * interfaces. Changes go through the setters, which also request a new layout, and enabling or
 * disabling the component requests one too.
 */
#pragma once
// Sizes an object asks of its layout group, overriding what its graphic or label would say.
// Any size left at -1 is not set.
#include "engine/core/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace Engine {

class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
 public:
  bool ignoreLayout() const override { return ignoreLayout_; }
  void SetIgnoreLayout(bool v);

  float minWidth() const override { return minWidth_; }
  float preferredWidth() const override { return preferredWidth_; }
  float flexibleWidth() const override { return flexibleWidth_; }
  float minHeight() const override { return minHeight_; }
  float preferredHeight() const override { return preferredHeight_; }
  float flexibleHeight() const override { return flexibleHeight_; }
  int layoutPriority() const override { return layoutPriority_; }

  void SetMinWidth(float v);
  void SetPreferredWidth(float v);
  void SetFlexibleWidth(float v);
  void SetMinHeight(float v);
  void SetPreferredHeight(float v);
  void SetFlexibleHeight(float v);
  void SetLayoutPriority(int v);

 protected:
  // Both hooks mark the layout, since the wishes start or stop counting at that moment.
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetDirty();
  bool ignoreLayout_ = false;
  // Zero is a real wish for no size, which is why a negative number stands for unset. Setting -1
  // again withdraws a wish.
  float minWidth_ = -1, preferredWidth_ = -1, flexibleWidth_ = -1;
  float minHeight_ = -1, preferredHeight_ = -1, flexibleHeight_ = -1;
  int layoutPriority_ = 1;
};

}  // namespace Engine
