#pragma once
// The story window's parts, handed to each command as it runs. It carries references only:
// every part reads as none once the window that owns it has been destroyed, so a command
// that waits checks its part again before touching it.
#include <memory>

#include "engine/base/Object.h"

namespace Engine {
class Image;
}

namespace Orin {
class ITalkSystem;
class LocalFade;
class SoundPlayer;
}  // namespace Orin

namespace Orin::Novels {

class INovelImage;

class Context {
 public:
  // A talk system that is also a scene object is followed like the other parts; any other
  // (a test's fake) is taken to outlive the story.
  Context(ITalkSystem* talkSystem, Engine::Ref<Engine::Image> talker, Engine::Ref<Engine::Image> still,
          Engine::Ref<Engine::Image> background, Engine::Ref<LocalFade> white, Engine::Ref<SoundPlayer> voiceManager,
          Engine::Ref<SoundPlayer> soundManager);

  // None once the talk system has been destroyed.
  ITalkSystem* TalkSystem() const;
  // The white flash layer: FadeOut makes it opaque, FadeIn clear.
  const Engine::Ref<LocalFade>& White() const { return white_; }
  const Engine::Ref<SoundPlayer>& VoiceManager() const { return voiceManager_; }
  const Engine::Ref<SoundPlayer>& SoundManager() const { return soundManager_; }

  // Shows the speaker's picture, or hides the picture element for none (or a picture
  // without a sprite).
  void SetTalker(const std::shared_ptr<INovelImage>& talker) const;
  // Shows the still together with its backdrop, or hides both.
  void SetStill(const std::shared_ptr<INovelImage>& image) const;

 private:
  ITalkSystem* talkSystem_;
  Engine::Ref<Engine::Object> talkSystemObject_;
  bool talkSystemIsObject_ = false;
  Engine::Ref<Engine::Image> talker_;
  Engine::Ref<Engine::Image> still_;
  Engine::Ref<Engine::Image> background_;
  Engine::Ref<LocalFade> white_;
  Engine::Ref<SoundPlayer> voiceManager_;
  Engine::Ref<SoundPlayer> soundManager_;
};

}  // namespace Orin::Novels
