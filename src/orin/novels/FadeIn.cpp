/*
 * Starts the screen fade and lets it run; without a Fade it just completes.
 */
#include "orin/novels/FadeIn.h"

#include "orin/ui/Fade.h"

namespace Orin::Novels {

Engine::Task<> FadeIn::Execute(Context) {
  if (Fade* fade = Fade::Instance()) fade->FadeIn(FadeBase::FadeInDuration).Forget();
  return Engine::CompletedTask();
}

}  // namespace Orin::Novels
