/*
 * Hands the still to the window and finishes at once.
 */
#include "orin/novels/ChangeImage.h"

namespace Orin::Novels {

Engine::Task<> ChangeImage::Execute(Context context) {
  context.SetStill(image_);
  return Engine::CompletedTask();
}

}  // namespace Orin::Novels
