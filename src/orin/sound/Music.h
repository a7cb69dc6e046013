#pragma once
// One piece of background music: its clip, whether it loops and the volume it plays at. The
// piece's name is the asset's name.
//
//   auto title = Engine::Resources::Load<Orin::Music>("title");   // assets/music/title.ogg
//   Orin::MusicManager::Instance()->Play(title, 1);
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace Orin {

class Music {
 public:
  explicit Music(std::string name, std::shared_ptr<Engine::AudioClip> asset = nullptr, bool loop = true,
                 float volume = 1);

  // A piece whose clip streams from a file under the asset folders ("music/title" finds
  // assets/music/title.ogg). A missing file logs one line and gives a piece with no clip,
  // which plays as silence.
  static std::shared_ptr<Music> FromAsset(std::string name, const std::string& clipPath, bool loop = true,
                                          float volume = 1);

  const std::string& name() const { return name_; }
  const std::shared_ptr<Engine::AudioClip>& Asset() const { return asset_; }
  bool Loop() const { return loop_; }
  float Volume() const { return volume_; }

 private:
  std::string name_;
  std::shared_ptr<Engine::AudioClip> asset_;
  bool loop_;
  float volume_;
};

}  // namespace Orin
