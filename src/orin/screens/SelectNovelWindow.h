#pragma once
// The recollection list: one item per event, in order. An unlocked event shows its title and
// thumbnail and replays its scene on a click; a locked one shows only the lock picture and
// cannot be pressed. The window stays open under a replay, so the player comes back to it.
//
//   Engine::Ref<SelectNovelWindow> window = co_await SelectNovelWindow::Instantiate();
//   co_await window->Show(LocalizationKey::CreateRaw("回想"), entries);
#include <functional>
#include <memory>
#include <vector>

#include "engine/async/Task.h"
#include "engine/base/Object.h"
#include "engine/core/Component.h"
#include "orin/localization/LocalizationKey.h"
#include "orin/novels/Wardrobe.h"

namespace Engine {
class Label;
class ScrollRect;
class Sprite;
class Template;
}  // namespace Engine

namespace Orin::Novels {
class Script;
}

namespace Orin::Titles {

class SelectNovelWindow : public Engine::Component {
 public:
  static constexpr const char* WindowName = "SelectNovelWindow";

  // One event of the list.
  struct Entry {
    bool unlocked = false;
    LocalizationKey title;
    std::shared_ptr<Engine::Sprite> thumbnail;
    std::shared_ptr<const Novels::Script> script;
    // The chapter (1 to 3) the event ends; one not cleared yet asks before it plays. 0: none.
    int chapter = 0;
    // What she wears in the replay: her chapter's outfit.
    Outfit outfit = Outfit::Uniform;
  };

  // Set by the title: what a replay waits for before it plays (its chapter's asset packs,
  // PackFetch.h) and the event it then plays (made again when the packs brought its files);
  // none when it could not be readied. Without it the event plays as it is.
  std::function<Engine::Task<std::shared_ptr<const Novels::Script>>(int chapter, std::shared_ptr<const Novels::Script>)>
      readyReplay;

  // Set in the window asset.
  Engine::Ref<Engine::Label> caption;
  Engine::Ref<Engine::ScrollRect> scrollRect;
  std::shared_ptr<Engine::Template> buttonTemplate;
  std::shared_ptr<Engine::Sprite> lockedImage;

  // Loads and builds the window, clicks held back meanwhile (also when it fails).
  static Engine::Task<Engine::Ref<SelectNovelWindow>> Instantiate();
  // Fills the list and opens the panel; ends once it has opened.
  Engine::Task<> Show(LocalizationKey windowCaption, std::vector<Entry> chapters);
  void OnCanceled();

  // Plays one event in a story window with its quit button, then brings back the music that
  // played before it.
  static Engine::Task<> Replay(std::shared_ptr<const Novels::Script> script, Outfit outfit);
  // Asks first if the event's chapter is not cleared yet, then replays it on a yes.
  static Engine::Task<> Open(Engine::Ref<SelectNovelWindow> self, std::shared_ptr<const Novels::Script> script, int chapter,
                             Outfit outfit);

  // The window asset "SelectNovelWindow".
  static void Build(Engine::GameObject& root);

 private:
  static Engine::Task<> Close(Engine::Ref<SelectNovelWindow> self);
  bool closing = false;
};

}  // namespace Orin::Titles
