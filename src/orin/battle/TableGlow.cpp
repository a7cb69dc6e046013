/*
 * Each frame, after the updates, works out what the player is carrying and asks the battle's Judge
 * about the places on the table. Places that would take the card get a pulsing glow, and the other
 * candidates are darkened. Nothing is remembered between frames, so a change on the table during a
 * carry shows in the next one.
 */
#include "orin/battle/TableGlow.h"

#include <cmath>
#include <numbers>

#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "orin/battle/BattleKeyPlay.h"
#include "orin/battle/CardRenderer.h"
#include "orin/battle/HandCard.h"
#include "orin/battle/SpeedBattle.h"
#include "orin/battle/StockPile.h"
#include "orin/ui/Style.h"

namespace Orin::SpeedBattles {

namespace {
// A place that would refuse the card: darker, still readable.
constexpr Engine::Color DimmedTint{0.42f, 0.42f, 0.42f, 1};
constexpr float GlowAlphaLow = 0.45f, GlowAlphaHigh = 0.85f;
constexpr float PulsePerSecond = 1.4f;
}  // namespace

// A pointer drag wins over key play. For key play the kind of card is read from the component on
// the source object: a HandCard gives its index, a StockPile gives the stock.
std::optional<Carried> TableGlow::Carrying() const {
  SpeedBattle* b = battle.Get();
  if (!b) return std::nullopt;
  if (b->carried()) return b->carried();
  BattleKeyPlay* keys = keyPlay.Get();
  if (!keys || !keys->carrying() || !keys->source()) return std::nullopt;
  if (auto* hand = keys->source()->GetComponent<HandCard>()) return Carried::Hand(hand->Index());
  if (keys->source()->GetComponent<StockPile>()) return Carried::Stock();
  return std::nullopt;
}

bool TableGlow::Lit(DropPlace place) const {
  const std::optional<Carried> carried = Carrying();
  return carried && battle && battle->Judge(*carried, place) == Refusal::Taken;
}

bool TableGlow::Dimmed(DropPlace place) const {
  const std::optional<Carried> carried = Carrying();
  if (!carried || !battle) return false;
  // A hand card never goes into a slot: the slots are no targets then, neither lit nor dim.
  if (place.kind == DropPlace::Kind::Slot && carried->kind == Carried::Kind::Hand) return false;
  return battle->Judge(*carried, place) != Refusal::Taken;
}

// With target false and lit false the card goes back to white, which is how the tint clears once
// the carry ends.
void TableGlow::Show(Engine::Image* glow, Engine::Image* card, bool target, bool lit, float pulse) {
  if (glow) {
    if (glow->gameObject().activeSelf() != lit) glow->gameObject().SetActive(lit);
    if (lit) {
      Engine::Color c = Style::GoldLight;
      c.a = pulse;
      glow->SetColor(c);
    }
  }
  if (card) card->SetColor(target && !lit ? DimmedTint : Engine::Color::white());
}

void TableGlow::LateUpdate() {
  SpeedBattle* b = battle.Get();
  if (!b) return;
  const std::optional<Carried> carried = Carrying();
  // Maps the sine from -1..1 to 0..1, so the alpha runs from 0.45 to 0.85; a sine of 0 gives 0.65.
  const float wave = carried ? 0.5f + 0.5f * std::sin(2 * std::numbers::pi_v<float> * PulsePerSecond *
                                                      static_cast<float>(Engine::Time::realtimeSinceStartup()))
                             : 0;
  const float pulse = GlowAlphaLow + (GlowAlphaHigh - GlowAlphaLow) * wave;
  for (int i = 0; i < 2; ++i) {
    const DropPlace place = DropPlace::Pile(i);
    CardRenderer* pile = b->discardPiles[static_cast<std::size_t>(i)].Get();
    Show(pileGlows[static_cast<std::size_t>(i)].Get(), pile ? pile->image() : nullptr, carried.has_value(),
         Lit(place), pulse);
  }
  // While a hand card is carried this is false, so the slots stay white and unlit.
  const bool stock = carried && carried->kind == Carried::Kind::Stock;
  for (int i = 0; i < Game::HandCount; ++i) {
    const DropPlace place = DropPlace::Slot(i);
    CardRenderer* slot = b->allyHands[static_cast<std::size_t>(i)].Get();
    Show(slotGlows[static_cast<std::size_t>(i)].Get(), slot ? slot->image() : nullptr, stock, stock && Lit(place),
         pulse);
  }
}

}  // namespace Orin::SpeedBattles
