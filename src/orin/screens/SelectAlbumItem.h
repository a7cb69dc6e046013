#pragma once
// An item of the album: a framed still that is a button.
#include "engine/base/Object.h"
#include "engine/core/Component.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace Engine

namespace Orin::Titles {

class SelectAlbumItem : public Engine::Component {
 public:
  // Set in the template.
  Engine::Ref<Engine::Button> button;
  Engine::Ref<Engine::Image> image;
  // The cleared / not-cleared tag over the still's corner (its label; the tag is its parent).
  Engine::Ref<Engine::Label> mark;

  Engine::Button* Button() const { return button.Get(); }
  Engine::Image* Image() const { return image.Get(); }

  // The item template, built inactive.
  static void Build(Engine::GameObject& root);
};

}  // namespace Orin::Titles
