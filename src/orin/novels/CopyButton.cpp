/*
 * Copies the label's current text to the system clipboard and confirms with a pop-up; without a
 * label it does neither.
 */
#include "orin/novels/CopyButton.h"

#include "engine/render/Display.h"
#include "engine/ui/Label.h"
#include "orin/novels/Setting.h"
#include "orin/ui/PopUp.h"

namespace Orin::Novels {

void CopyButton::OnClicked() {
  const Engine::Label* label = text.Get();
  if (!label) return;
  Engine::Display::SetClipboardText(label->text());
  PopUp::Create(Setting::copiedText);
}

}  // namespace Orin::Novels
