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
  // which plays as silence. A file in an asset pack not fetched yet is no fault: the piece
  // finds its clip once the pack is in.
  static std::shared_ptr<Music> FromAsset(std::string name, const std::string& clipPath, bool loop = true,
                                          float volume = 1);

  const std::string& name() const { return name_; }
  const std::shared_ptr<Engine::AudioClip>& Asset() const;
  bool Loop() const { return loop_; }
  float Volume() const { return volume_; }

 private:
  std::string name_;
  mutable std::shared_ptr<Engine::AudioClip> asset_;
  // Where a piece of a pack still on its way looks again, each time a pack arrives.
  std::string pendingPath_;
  mutable int packGeneration_ = 0;
  bool loop_;
  float volume_;
};

}  // namespace Orin
