#pragma once
// The file layer reaching up into the user interface: one violation.
#include "engine/core/App.h"
#include "orin/common/Strings.h"
#include "orin/ui/Modal.h"
