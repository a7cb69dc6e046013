// Below-only includes: no violation.
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
