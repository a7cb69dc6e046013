#include "orin/novels/Flash.h"

#include "engine/async/Awaitables.h"
#include "orin/novels/AwaitPart.h"
#include "orin/ui/LocalFade.h"
#include "orin/ui/TopModal.h"
#include "orin/sound/InterfaceSounds.h"

namespace Orin::Novels {

Engine::Task<> Flash::Execute(Context context) {
  Engine::Ref<LocalFade> white = context.White();
  {
    // Released when this block ends, however it ends: done, failed, or the window gone.
    TopModal::Handler hold = TopModal::Hold();
    if (white) InterfaceSounds::Play(InterfaceSounds::Flash);
    for (int flicker = 0; flicker < 2; ++flicker) {
      if (!white || !co_await AwaitPart(white->FadeOut(0), white)) co_return;
      if (!co_await AwaitPart(white->FadeIn(FlickerSeconds), white)) co_return;
    }
    co_await Engine::DelaySeconds(PauseSeconds);
    if (!white || !co_await AwaitPart(white->FadeOut(0), white)) co_return;
  }
  white->FadeIn(ClearSeconds).Forget();
}

}  // namespace Orin::Novels
