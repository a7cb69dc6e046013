// The top of the game uses what lies below it: no violation.
#include "orin/battle/SpeedBattle.h"
#include "orin/config/Config.h"
#include "orin/files/Prefs.h"
