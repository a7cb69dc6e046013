#pragma once
// A double white flash: two quick flickers, a short pause and a last white that clears slowly
// while the story goes on. Input is blocked until that last white is up, so a click cannot
// advance the story in the middle of the effect.
#include "orin/novels/ICommand.h"

namespace Orin::Novels {

class Flash final : public ICommand {
 public:
  static constexpr float FlickerSeconds = 0.2f;
  static constexpr float PauseSeconds = 0.3f;
  static constexpr float ClearSeconds = 0.7f;

  Engine::Task<> Execute(Context context) override;
};

}  // namespace Orin::Novels
