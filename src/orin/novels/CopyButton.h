#pragma once
// Puts the line on screen on the system clipboard, for readers who look words up.
#include "engine/core/Component.h"
#include "engine/base/Object.h"

namespace Engine {
class Label;
}

namespace Orin::Novels {

class CopyButton : public Engine::Component {
 public:
  Engine::Ref<Engine::Label> text;  // set in the window

  // Bound to a button.
  void OnClicked();
};

}  // namespace Orin::Novels
