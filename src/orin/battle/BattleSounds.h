#pragma once
// The battle's card sounds, kept in one place: the effects of both sides (the controller
// starts the battle's music).
// It watches the table each frame rather than hooking into each move, so a card placed by the
// player, the opponent, the automatic player or a key press sounds the same way:
//
//   a card onto a centre pile        "sfx/card_place"
//   a card from a stock into a hand  "sfx/card_draw"
//   both stocks onto the piles       "sfx/spit"
//   a drop the rules refused         "sfx/card_refuse"
//
// A missing effect logs one line and stays silent.
#include <array>
#include <cstddef>
#include <cstdint>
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
  static constexpr const char* RefuseClip = "sfx/card_refuse";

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

  std::shared_ptr<Engine::AudioClip> place_, draw_, spit_, refuse_;
  Table last_;
  std::uint32_t refusals_ = 0;
  bool seen_ = false;
};

}  // namespace SpeedBattles
}  // namespace Orin
