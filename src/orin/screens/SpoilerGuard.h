#pragma once
// The recollection and the album keep every event and still open, as the game always has;
// those of a chapter the player has not cleared yet are marked so, and ask once before they
// open, so that an ending is not seen by accident. Cleared ones carry the cleared mark and
// open at once. The answer "yes" holds for the rest of the run, for that chapter's events and
// stills alike.
#include <set>

#include "engine/async/Task.h"

namespace Engine {
class Label;
}

namespace Orin::Titles {

class SpoilerGuard {
 public:
  static constexpr const char* ClearedKey = "Title.Cleared";
  static constexpr const char* NotClearedKey = "Select.NotCleared";
  static constexpr const char* CaptionKey = "Select.SpoilerCaption";
  static constexpr const char* QuestionKey = "Select.SpoilerQuestion";

  // Whether opening the chapter's event or still would ask first.
  static bool WillAsk(int chapter);
  // True at once where nothing is asked; otherwise asks and answers with the player's choice.
  static Engine::Task<bool> MayOpen(int chapter);
  // The small tag over an item: "cleared" or "not cleared yet"; hidden for no chapter (0).
  // The label sits on the tag's image, its parent.
  static void Mark(Engine::Label* mark, int chapter);

 private:
  static std::set<int>& agreed();
};

}  // namespace Orin::Titles
