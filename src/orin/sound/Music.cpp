/*
 * Makes pieces whose clips stream from asset files, and lets a piece made before its pack arrived
 * find its clip later. FromAsset looks the file up at once and, if its pack is pending, stores the
 * path and pack generation; Asset repeats the lookup when that generation has changed.
 */
#include "orin/sound/Music.h"

#include "engine/assets/AssetPacks.h"
#include "engine/assets/Resources.h"
#include "engine/base/Log.h"

namespace Orin {

Music::Music(std::string name, std::shared_ptr<Engine::AudioClip> asset, bool loop, float volume)
    : name_(std::move(name)), asset_(std::move(asset)), loop_(loop), volume_(volume) {}

namespace {
std::shared_ptr<Engine::AudioClip> StreamingClip(const std::string& name, const std::string& clipPath) {
  auto file = Engine::Resources::Registry().FindFile(clipPath, typeid(Engine::AudioClip));
  if (!file) return nullptr;
  // Pieces last minutes: they stream rather than decode whole.
  return Engine::AudioClip::FromFile(*file, name, false, Engine::AudioClipLoadType::Streaming);
}
}  // namespace

std::shared_ptr<Music> Music::FromAsset(std::string name, const std::string& clipPath, bool loop, float volume) {
  auto clip = StreamingClip(name, clipPath);
  auto& packs = Engine::Resources::Registry().packs();
  if (!clip && packs.Pending(clipPath)) {
    auto music = std::make_shared<Music>(std::move(name), nullptr, loop, volume);
    music->pendingPath_ = clipPath;
    music->packGeneration_ = packs.generation();
    return music;
  }
  // A piece that gets here without a clip keeps an empty pendingPath_, so Asset never searches for
  // it again.
  if (!clip) Engine::Log::Warning("missing music " + clipPath);
  return std::make_shared<Music>(std::move(name), std::move(clip), loop, volume);
}

const std::shared_ptr<Engine::AudioClip>& Music::Asset() const {
  if (!asset_ && !pendingPath_.empty() && Engine::ResourceRegistry::TryCurrent()) {
    auto& packs = Engine::Resources::Registry().packs();
    // Limits a clipless piece to one search per generation: stored at 3, calls at 3 return none at
    // once, and the first call at 4 searches again.
    if (packs.generation() != packGeneration_) {
      packGeneration_ = packs.generation();
      asset_ = StreamingClip(name_, pendingPath_);
    }
  }
  return asset_;
}

}  // namespace Orin
