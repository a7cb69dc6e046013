#include "orin/novels/FadeOut.h"

#include "orin/ui/Fade.h"

namespace Orin::Novels {

Engine::Task<> FadeOut::Execute(Context) {
  // The screen fade lives in the persistent scene, so it outlives any story window.
  if (Fade* fade = Fade::Instance()) return fade->FadeOut(FadeBase::FadeOutDuration);
  return Engine::CompletedTask();
}

}  // namespace Orin::Novels
