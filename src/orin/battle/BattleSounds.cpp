/*
 * Turns changes in the table's card counts into sound effects. Every frame the sizes of the piles
 * and stocks are compared with those kept from the frame before, and at most one card sound is
 * picked from the difference. Refused drops come from the battle's own counter instead, so their
 * sound can play in the same frame as a card sound.
 */
#include "orin/battle/BattleSounds.h"

#include <set>

#include "engine/assets/Resources.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "orin/battle/SpeedBattle.h"
#include "orin/sound/SoundManager.h"

namespace Orin::SpeedBattles {

BattleSounds* BattleSounds::Attach(Engine::GameObject& root, SpeedBattle& battle) {
  auto* sounds = root.AddComponent<BattleSounds>();
  sounds->battle = &battle;
  return sounds;
}

std::shared_ptr<Engine::AudioClip> BattleSounds::LoadClip(const std::string& name) {
  auto clip = Engine::Resources::Load<Engine::AudioClip>(name);
  // The set is shared by all instances and lasts for the whole run, so a name is reported once
  // even if the component is attached again.
  static std::set<std::string> reported;
  if (!clip && reported.insert(name).second) Engine::Log::Warning("missing sound " + name);
  return clip;
}

void BattleSounds::Awake() {
  place_ = LoadClip(PlaceClip);
  draw_ = LoadClip(DrawClip);
  spit_ = LoadClip(SpitClip);
  refuse_ = LoadClip(RefuseClip);
}

BattleSounds::Table BattleSounds::Look() const {
  const Game& game = battle->game();
  return {{game.discardPiles[0].size(), game.discardPiles[1].size()}, game.ally.stockPile.size(),
          game.enemy.stockPile.size()};
}

void BattleSounds::Play(const std::shared_ptr<Engine::AudioClip>& clip) {
  if (auto* sounds = SoundManager::Instance()) sounds->Play(clip, false, std::nullopt);
}

void BattleSounds::LateUpdate() {
  if (!battle) return;
  if (battle->refusals() != refusals_) {
    refusals_ = battle->refusals();
    Play(refuse_);
  }
  const Table now = Look();
  const Table before = last_;
  // Stored before the early return below, so a silent deal still becomes the base for the next
  // frame.
  last_ = now;
  // No move takes more than one card from a stock or adds more than one to a pile: a bigger
  // change is a new deal, which is silent.
  auto step = [](std::size_t from, std::size_t to) { return to > from ? to - from : from - to; };
  // The counts are unsigned, so step subtracts the smaller from the larger: a pile going from 9
  // cards to 0 gives 9 and counts as a deal.
  const bool dealt = now.allyStock > before.allyStock || now.enemyStock > before.enemyStock ||
                     step(before.allyStock, now.allyStock) > 1 || step(before.enemyStock, now.enemyStock) > 1 ||
                     step(before.piles[0], now.piles[0]) > 1 || step(before.piles[1], now.piles[1]) > 1;
  // On the first look last_ still holds zeros, which are not a real table to compare with.
  if (!seen_ || dealt) {
    seen_ = true;
    return;
  }
  const bool placed = now.piles[0] > before.piles[0] || now.piles[1] > before.piles[1];
  const bool allyDrew = now.allyStock < before.allyStock;
  const bool enemyDrew = now.enemyStock < before.enemyStock;
  // Tested first because a spit also meets both conditions below. When one side spits without
  // stock, just one stock shrinks and the place sound plays.
  if (placed && allyDrew && enemyDrew) Play(spit_);
  else if (placed) Play(place_);
  else if (allyDrew || enemyDrew) Play(draw_);
}

}  // namespace Orin::SpeedBattles
