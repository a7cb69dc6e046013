#include "orin/novels/CopyButton.h"

#include "engine/input/Display.h"
#include "engine/ui/Label.h"
#include "orin/novels/Setting.h"

namespace Orin::Novels {

void CopyButton::OnClicked() {
  const Engine::Label* label = text.Get();
  if (!label) return;
  Engine::Display::SetClipboardText(label->text());
  // POPUP: the small message pop-up is not in the game yet; once it is, this line becomes
  // PopUp::Create(Setting::copiedText) and nothing else changes.
  (void)Setting::copiedText;
}

}  // namespace Orin::Novels
