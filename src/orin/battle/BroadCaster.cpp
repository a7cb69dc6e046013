#include "orin/battle/BroadCaster.h"

namespace Orin::SpeedBattles {

// Silent until the heroine's lines exist: every notification is heard and dropped.
void BroadCaster::OnBattleStart() {}
void BroadCaster::OnDisturbed() {}
void BroadCaster::OnEnemyDiscarded() {}
void BroadCaster::OnAllyDiscarded() {}
void BroadCaster::OnDrew() {}
void BroadCaster::OnSpit() {}
void BroadCaster::OnAllyWon() {}
void BroadCaster::OnEnemyWon() {}

}  // namespace Orin::SpeedBattles
