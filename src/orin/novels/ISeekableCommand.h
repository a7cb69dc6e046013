#pragma once
// A command the player can jump back to: a line of dialogue.
#include "orin/novels/Context.h"

namespace Orin::Novels {

class ISeekableCommand {
 public:
  virtual ~ISeekableCommand() = default;
  // Shows the command's end state at once, without animation.
  virtual void OnSeek(Context& context) = 0;
  // Seconds the automatic mode lingers on the command before its fixed extra wait.
  virtual float AutoPlayDuration() const = 0;
};

}  // namespace Orin::Novels
