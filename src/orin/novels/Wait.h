#pragma once
// A pause on the game clock with input blocked, so a click cannot cut it short.
#include "orin/novels/ICommand.h"

namespace Orin::Novels {

class Wait final : public ICommand {
 public:
  explicit Wait(float duration) : duration(duration) {}

  // Waits the duration truncated to whole milliseconds; even 0 ms blocks input until the
  // wait is first polled, on a later frame.
  Engine::Task<> Execute(Context context) override;

  const float duration;  // seconds
};

}  // namespace Orin::Novels
