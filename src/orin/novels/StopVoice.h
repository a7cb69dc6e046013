#pragma once
// Silences the voice channel, for a voice that should not run on into the next line.
#include "orin/novels/ICommand.h"

namespace Orin::Novels {

class StopVoice final : public ICommand {
 public:
  Engine::Task<> Execute(Context context) override;
};

}  // namespace Orin::Novels
