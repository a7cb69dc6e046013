#pragma once
// The base reaching up into the app and into the game: two violations.
#include "engine/base/Log.h"
#include "engine/core/App.h"
#include "orin/common/Strings.h"
