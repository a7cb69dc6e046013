#pragma once
// Builds the scene "SpeedBattle": the table on the 1920 × 1080 canvas with its controller,
// the opponent, the commentator and the automatic player.
#include <string>

namespace Engine {
class Scene;
}

namespace Orin::SpeedBattles {

inline constexpr const char* SpeedBattleSceneName = "SpeedBattle";

void BuildSpeedBattleScene(Engine::Scene& scene);

}  // namespace Orin::SpeedBattles
