#pragma once
// One white flash that clears over 0.3 s while the story goes on; input is blocked only until
// the white is up.
#include "orin/novels/ICommand.h"

namespace Orin::Novels {

class FlashSingle final : public ICommand {
 public:
  static constexpr float ClearSeconds = 0.3f;

  Engine::Task<> Execute(Context context) override;
};

}  // namespace Orin::Novels
