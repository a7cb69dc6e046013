#include "orin/novels/FlashSingle.h"

#include "orin/novels/AwaitPart.h"
#include "orin/ui/LocalFade.h"
#include "orin/ui/TopModal.h"
#include "orin/sound/InterfaceSounds.h"

namespace Orin::Novels {

Engine::Task<> FlashSingle::Execute(Context context) {
  Engine::Ref<LocalFade> white = context.White();
  {
    TopModal::Handler hold = TopModal::Hold();
    if (white) InterfaceSounds::Play(InterfaceSounds::Flash);
    if (!white || !co_await AwaitPart(white->FadeOut(0), white)) co_return;
  }
  white->FadeIn(ClearSeconds).Forget();
}

}  // namespace Orin::Novels
