#pragma once
// The frame drawn around the control a keyboard or gamepad player has selected: a bright
// border with a soft glow outside it, following the control's rectangle every frame (also
// while the control moves or scales). It draws nothing while it follows nothing.
//
//   auto& frame = SelectionHighlight::Create(windowRoot, SelectionHighlight::Selected());
//   frame.Follow(&Engine::RectTransform::Of(button->gameObject()));
#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace Engine {
class GameObject;
class RectTransform;
}  // namespace Engine

namespace Orin {

class SelectionHighlight : public Engine::Component {
 public:
  struct Look {
    Engine::Color color;
    Engine::Color glow;
    float thickness = 6;  // canvas units
    float margin = 8;     // gap between the control's edge and the frame
  };
  // The selected control (the one Submit presses).
  static Look Selected();
  // A second frame, for where a picked-up thing will go.
  static Look Target();

  // Builds a highlight as the last child of the parent, so it draws over its siblings.
  static SelectionHighlight& Create(Engine::GameObject& parent, const Look& look);

  void Follow(Engine::RectTransform* target);
  Engine::RectTransform* following() const { return target_.Get(); }
  bool IsShown() const;

 protected:
  void LateUpdate() override;

 private:
  void Place();
  Engine::Ref<Engine::RectTransform> target_;
  float margin_ = 8;
};

}  // namespace Orin
