#pragma once
// One step of a story: show a still, fade, flash, play music or a sound, talk, wait, stop the
// voice. A command holds only what it was made with and acts on the story window through
// the Context it is given. Besides acting, it declares what it leaves behind (the still, the
// looping sound, the music), which the compiler records for seeking.
#include <memory>

#include "engine/async/Task.h"
#include "orin/novels/Context.h"

namespace Engine {
class AudioClip;
}

namespace Orin {
class Music;
}

namespace Orin::Novels {

class INovelImage;

class ICommand {
 public:
  virtual ~ICommand() = default;

  virtual bool CanChangeImage() const { return false; }
  // The still it sets; read only when CanChangeImage. None hides the still.
  virtual std::shared_ptr<INovelImage> Image() const { return nullptr; }
  virtual bool CanChangeSound() const { return false; }
  // The looping sound it leaves playing; read only when CanChangeSound.
  virtual std::shared_ptr<Engine::AudioClip> Sound() const { return nullptr; }
  virtual bool CanChangeMusic() const { return false; }
  // The music it sets; read only when CanChangeMusic.
  virtual std::shared_ptr<Orin::Music> Music() const { return nullptr; }

  // The task ends when the command is done; effects it starts may run on past that. The
  // command must outlive its task (the compiled script keeps it). The story window starts
  // each command bound to itself (StartTask), so closing the window takes a waiting command
  // back where it waits; a command run unbound checks the window's parts after each await.
  virtual Engine::Task<> Execute(Context context) = 0;
};

using CommandPtr = std::shared_ptr<ICommand>;

}  // namespace Orin::Novels
