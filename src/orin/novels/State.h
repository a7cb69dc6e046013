#pragma once
// What a dialogue line leaves on screen and in the ears: the still, the looping sound and the
// music in effect when it is reached. Seeking back to the line restores these.
#include <memory>
#include <utility>

namespace Engine {
class AudioClip;
}

namespace Orin {
class Music;
}

namespace Orin::Novels {

class INovelImage;

class State {
 public:
  State() = default;
  State(std::shared_ptr<INovelImage> still, std::shared_ptr<Engine::AudioClip> sound, std::shared_ptr<Orin::Music> music)
      : still_(std::move(still)), sound_(std::move(sound)), music_(std::move(music)) {}

  const std::shared_ptr<INovelImage>& still() const { return still_; }
  const std::shared_ptr<Engine::AudioClip>& sound() const { return sound_; }
  const std::shared_ptr<Orin::Music>& music() const { return music_; }

  bool operator==(const State&) const = default;

 private:
  std::shared_ptr<INovelImage> still_;
  std::shared_ptr<Engine::AudioClip> sound_;
  std::shared_ptr<Orin::Music> music_;
};

}  // namespace Orin::Novels
