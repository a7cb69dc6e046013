#pragma once
// Uncovers the screen over half a second without waiting: the next lines start meanwhile.
#include "orin/novels/ICommand.h"

namespace Orin::Novels {

class FadeIn final : public ICommand {
 public:
  Engine::Task<> Execute(Context context) override;
};

}  // namespace Orin::Novels
