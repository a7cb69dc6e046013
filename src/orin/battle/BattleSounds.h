#pragma once
// The battle's card sounds, kept in one place: the effects of both sides (the controller
// starts the battle's music).
// It watches the table each frame rather than hooking into each move, so a card placed by the
// player, the opponent, the automatic player or a key press sounds the same way:
//
//   a card onto a centre pile        "sfx/card_place"
//   a card from a stock into a hand  "sfx/card_draw"
//   both stocks onto the piles       "sfx/spit"
//
// A missing effect logs one line and stays silent.
#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace Orin {

class SpeedBattle;

namespace SpeedBattles {

class BattleSounds : public Engine::Component {
 public:
  static constexpr const char* PlaceClip = "sfx/card_place";
  static constexpr const char* DrawClip = "sfx/card_draw";
  static constexpr const char* SpitClip = "sfx/spit";

  // Adds the sounds to the scene's root.
  static BattleSounds* Attach(Engine::GameObject& root, SpeedBattle& battle);

  Engine::Ref<SpeedBattle> battle;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  struct Table {
    std::array<std::size_t, 2> piles{};
    std::size_t allyStock = 0, enemyStock = 0;
  };
  static std::shared_ptr<Engine::AudioClip> LoadClip(const std::string& name);
  void Play(const std::shared_ptr<Engine::AudioClip>& clip);
  Table Look() const;

  std::shared_ptr<Engine::AudioClip> place_, draw_, spit_;
  Table last_;
  bool seen_ = false;
};

}  // namespace SpeedBattles
}  // namespace Orin
