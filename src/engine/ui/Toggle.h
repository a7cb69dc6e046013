#pragma once
// An on/off control: a click flips isOn and tells onValueChanged; the graphic (a check mark)
// is shown while on.
#include "engine/base/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  enum class ToggleTransition { None, Fade };

  Event<bool> onValueChanged;
  ToggleTransition toggleTransition = ToggleTransition::Fade;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);               // tells onValueChanged when it changes
  void SetIsOnWithoutNotify(bool on);  // tells nobody

  Graphic* graphic() const { return graphic_.Get(); }
  void SetGraphic(Graphic* g);

  void OnPointerClick(PointerEventData& e) override;

 protected:
  void OnEnable() override;

 private:
  void Set(bool on, bool notify);
  void ShowGraphic(bool instant);
  bool isOn_ = true;
  Ref<Graphic> graphic_;
};

}  // namespace Engine
