#pragma once
// Covers the screen over one second and ends once it is covered. Input stays free meanwhile.
#include "orin/novels/ICommand.h"

namespace Orin::Novels {

class FadeOut final : public ICommand {
 public:
  Engine::Task<> Execute(Context context) override;
};

}  // namespace Orin::Novels
