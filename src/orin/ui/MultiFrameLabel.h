#pragma once
// A label that cycles through texts on the game clock ("Loading", "Loading.", "Loading..").
// With no texts it shows its default text. Sits on the label's own object.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Orin {

class MultiFrameLabel : public Engine::Component {
 public:
  float duration = 0.5f;  // seconds of game time per text
  std::string defaultText;

  void Set(std::vector<std::string> texts);
  const std::vector<std::string>& Texts() const { return texts; }

 protected:
  void Update() override;

 private:
  void Show();

  std::vector<std::string> texts;
};

}  // namespace Orin
