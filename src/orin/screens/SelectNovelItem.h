#pragma once
// An item of the recollection list: a framed picture that is a button, with the event's
// title under it.
#include "engine/base/Object.h"
#include "engine/core/Component.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace Engine

namespace Orin::Titles {

class SelectNovelItem : public Engine::Component {
 public:
  // Set in the template.
  Engine::Ref<Engine::Button> button;
  Engine::Ref<Engine::Image> image;
  Engine::Ref<Engine::Label> title;
  // The cleared / not-cleared tag over the picture's corner (its label; the tag is its parent).
  Engine::Ref<Engine::Label> mark;

  Engine::Button* Button() const { return button.Get(); }
  Engine::Image* Image() const { return image.Get(); }
  Engine::Label* Title() const { return title.Get(); }

  // The item template, built inactive.
  static void Build(Engine::GameObject& root);
};

}  // namespace Orin::Titles
