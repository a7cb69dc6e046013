/*
 * Plays interface effects by name, loading each clip from the resources on demand, and thins out
 * hovers through one last-tick time shared by clicks and hovers.
 */
#include "orin/sound/InterfaceSounds.h"

#include <cstring>
#include <set>

#include "engine/assets/Resources.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "orin/sound/SoundManager.h"

namespace Orin {

std::shared_ptr<Engine::AudioClip> InterfaceSounds::Clip(const char* name) {
  auto clip = Engine::Resources::Load<Engine::AudioClip>(name);
  static std::set<std::string> reported;
  if (!clip && reported.insert(name).second) Engine::Log::Warning(std::string("missing sound ") + name);
  return clip;
}

void InterfaceSounds::Play(const char* name) {
  SoundManager* sounds = SoundManager::Instance();
  if (!sounds) return;
  static double lastTick = -1;
  const double now = Engine::Time::realtimeSinceStartup();
  const bool hover = std::strcmp(name, Hover) == 0;
  // With a click at 10.00 s, a hover at 10.05 is dropped and one at 10.13 plays. Dropped hovers
  // leave lastTick alone, so a steady sweep still ticks; a clock that went back lets the hover
  // through.
  if (hover && lastTick >= 0 && now - lastTick < HoverGapSeconds && now >= lastTick) return;
  if (hover || std::strcmp(name, Click) == 0) lastTick = now;
  sounds->Play(Clip(name), false, std::nullopt);
}

void InterfaceSounds::Preview(SoundPlayer* player, const char* name) {
  if (!player) return;
  auto clip = Clip(name);
  if (clip && !player->IsPlaying(clip)) player->Play(clip, false, std::nullopt);
}

}  // namespace Orin
