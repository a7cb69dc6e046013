#include "orin/novels/NovelInput.h"

#include "engine/ui/EventData.h"
#include "orin/input/KeyNames.h"
#include "orin/novels/Novel.h"

namespace Orin {

bool NovelKeys::OnKeyDown(const std::string& name) {
  Novel* n = novel.Get();
  if (!n) return false;
  // Only the names it answers count as consumed: the observer stops a frame's keys at the
  // first consumed one, and the rest never reach anyone behind the window anyway.
  if (name == KeyNames::Advance) n->OnAdvance();
  else if (name == KeyNames::Back) n->OnClickedRevertButton();
  else if (name == KeyNames::Hide) n->OnToggleUI();
  else if (name == KeyNames::Auto) n->OnToggleAuto();
  else if (name == KeyNames::Skip) n->SetSkipping(true);
  else return false;
  return true;
}

bool NovelKeys::OnKeyUp(const std::string& name) {
  Novel* n = novel.Get();
  if (!n) return false;
  if (name != KeyNames::Skip) return false;
  n->SetSkipping(false);
  return true;
}

void NovelPointer::OnPointerClick(Engine::PointerEventData& e) {
  if (e.button != Engine::PointerButton::Right) return;
  if (Novel* n = novel.Get()) n->OnToggleUI();
}

void NovelPointer::OnScroll(Engine::PointerEventData& e) {
  Novel* n = novel.Get();
  if (!n) return;
  wheel_ += e.scrollDelta.y;
  // Turned down (towards the reader) goes on; up goes back one line.
  while (wheel_ <= -1) {
    wheel_ += 1;
    n->OnAdvance();
  }
  while (wheel_ >= 1) {
    wheel_ -= 1;
    n->OnClickedRevertButton();
  }
}

}  // namespace Orin
