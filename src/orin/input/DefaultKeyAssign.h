#pragma once
// The game's own key assignment (the stored "DefaultKeyAssign" the key observer starts with):
// keyboard and gamepad under the names of KeyNames.h.
#include <memory>

#include "orin/input/KeyAssign.h"

namespace Orin {

inline constexpr const char* DefaultKeyAssignName = "DefaultKeyAssign";

std::shared_ptr<KeyAssign> MakeDefaultKeyAssign();

}  // namespace Orin
