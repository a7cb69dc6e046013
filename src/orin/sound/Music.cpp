/*
 * Ties a clip to its loop flag and volume in an object without setters, so a player can read all
 * three from one place. A failed lookup still gives a non-null piece, only with a null clip.
 */
#include "orin/sound/Music.h"

#include "engine/assets/Resources.h"
#include "engine/base/Log.h"

namespace Orin {

Music::Music(std::string name, std::shared_ptr<Engine::AudioClip> asset, bool loop, float volume)
    : name_(std::move(name)), asset_(std::move(asset)), loop_(loop), volume_(volume) {}

std::shared_ptr<Music> Music::FromAsset(std::string name, const std::string& clipPath, bool loop, float volume) {
  auto file = Engine::Resources::Registry().FindFile(clipPath, typeid(Engine::AudioClip));
  if (!file) {
    Engine::Log::Warning("missing music " + clipPath);
    return std::make_shared<Music>(std::move(name), nullptr, loop, volume);
  }
  // Pieces last minutes: they stream rather than decode whole.
  auto clip = Engine::AudioClip::FromFile(*file, name, false, Engine::AudioClipLoadType::Streaming);
  // The name is moved only here, because creating the clip above still reads it.
  return std::make_shared<Music>(std::move(name), std::move(clip), loop, volume);
}

}  // namespace Orin
