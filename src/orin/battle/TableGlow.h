#pragma once
// While the player carries a card or the stock (with the pointer, or picked up with the
// keys), the places that would take it glow and the others dim, so the rules show on the
// table: a hand card lights the centre piles it fits, the stock lights the empty slots it can
// fill and, when nobody can move, the player's own centre pile.
#include <array>
#include <optional>

#include "engine/core/Component.h"
#include "orin/battle/DropRules.h"

namespace Engine {
class Image;
}

namespace Orin {

class SpeedBattle;

namespace SpeedBattles {

class BattleKeyPlay;

class TableGlow : public Engine::Component {
 public:
  // Set in the scene: a glow behind each centre pile and each of the player's slots.
  Engine::Ref<SpeedBattle> battle;
  Engine::Ref<BattleKeyPlay> keyPlay;
  std::array<Engine::Ref<Engine::Image>, 2> pileGlows;
  std::array<Engine::Ref<Engine::Image>, 4> slotGlows;

  // What is carried now, by the pointer or by the keys.
  std::optional<Carried> Carrying() const;
  // Whether the place glows (takes what is carried) or is dimmed (would refuse it).
  bool Lit(DropPlace place) const;
  bool Dimmed(DropPlace place) const;

 protected:
  void LateUpdate() override;

 private:
  void Show(Engine::Image* glow, Engine::Image* card, bool target, bool lit, float pulse);
};

}  // namespace SpeedBattles
}  // namespace Orin
