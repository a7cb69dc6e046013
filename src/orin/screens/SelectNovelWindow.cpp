/*
 * Lists the story events and replays the one chosen, with the list still there afterwards. Build
 * makes the window and its item template, and Show adds an item per entry, then waits for the
 * panel to open. A click runs Open, which asks SpoilerGuard, lets readyReplay prepare the script
 * and hands it to Replay. Replay darkens the screen, changes the outfit and runs the story, while
 * a ReplayEnding in its frame undoes these changes at the end.
 */
#include "orin/screens/SelectNovelWindow.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollRect.h"
#include "orin/input/KeyNavigator.h"
#include "orin/novels/Novel.h"
#include "orin/novels/Script.h"
#include "orin/novels/StoryAssets.h"
#include "orin/sound/MusicManager.h"
#include "orin/ui/Fade.h"
#include "orin/ui/TopModal.h"
#include "orin/ui/UIUtil.h"
#include "orin/screens/SelectNovelItem.h"
#include "orin/screens/SpoilerGuard.h"
#include "orin/screens/SelectWindowLayout.h"

namespace Orin::Titles {

namespace {
// Three events side by side: a 16:9 picture over its title.
constexpr Engine::Vector2 CellSize{440, 330};
constexpr int Columns = 3;
constexpr const char* LockedImageName = "title/lock";
}  // namespace

void SelectNovelWindow::Build(Engine::GameObject& root) {
  auto* window = root.AddComponent<SelectNovelWindow>();
  Engine::Ref<SelectNovelWindow> self(window);
  SelectWindowLayout::Window(WindowName, window->caption, window->scrollRect, CellSize, Columns, [self] {
    if (self) self->OnCanceled();
  }).ApplyTo(root);
  window->buttonTemplate = std::make_shared<Engine::Template>("SelectNovelItem", SelectNovelItem::Build);
  window->lockedImage = Engine::Resources::Load<Engine::Sprite>(LockedImageName);
}

Engine::Task<Engine::Ref<SelectNovelWindow>> SelectNovelWindow::Instantiate() {
  return UIUtil::InstantiateWindow<SelectNovelWindow>(WindowName);
}

Engine::Task<> SelectNovelWindow::Show(LocalizationKey windowCaption, std::vector<Entry> chapters) {
  Engine::Ref<SelectNovelWindow> self(this);
  if (Engine::Label* label = caption.Get()) label->SetText(windowCaption.Localize());
  Engine::ScrollRect* scroll = scrollRect.Get();
  if (!scroll || !scroll->content() || !buttonTemplate) co_return;
  Engine::GameObject& content = scroll->content()->gameObject();
  Engine::Selectable* first = nullptr;
  for (const Entry& entry : chapters) {
    Engine::GameObject* object = buttonTemplate->Instantiate(&content);
    auto* item = object ? object->GetComponent<SelectNovelItem>() : nullptr;
    if (!item) continue;
    if (Engine::Label* title = item->Title()) {
      title->gameObject().SetActive(entry.unlocked);
      if (entry.unlocked) title->SetText(entry.title.Localize());
    }
    if (Engine::Image* picture = item->Image()) picture->SetSprite(entry.unlocked ? Novels::StoryAssets::Thumbnail(entry.thumbnail, "recollection") : lockedImage);
    if (entry.unlocked) SpoilerGuard::Mark(item->mark.Get(), entry.chapter);
    if (Engine::Button* button = item->Button()) {
      if (entry.unlocked) {
        // The handler outlives this call and its entry list, so it keeps its own copies of the
        // values; the shared pointer keeps the script alive.
        std::shared_ptr<const Novels::Script> script = entry.script;
        const Outfit outfit = entry.outfit;
        Engine::Ref<SelectNovelWindow> owner = self;
        const int chapter = entry.chapter;
        button->onClick.AddListener([owner, script, chapter, outfit] {
          if (SelectNovelWindow* w = owner.Get()) w->StartTask(Open(owner, script, chapter, outfit)).Forget();
        });
        if (!first) first = button;
      } else {
        button->SetInteractable(false);
      }
    }
    object->SetActive(true);
  }
  // The arrows walk the events, Cancel closes the list.
  KeyNavigator::Attach(gameObject()).firstSelected = Engine::Ref<Engine::Selectable>(first);
  co_await UIUtil::OpenWindow(Engine::Ref<Engine::GameObject>(&scroll->gameObject()));
}

namespace {
// Brings the screen and the music back however the replay ends: played through, left early,
// failed, or cancelled with the window.
struct ReplayEnding {
  std::shared_ptr<Music> previous;
  // Read when the struct is made, so a ReplayEnding has to exist before Replay calls Wear, or the
  // replay's own outfit would be the one put back.
  Outfit worn = Wardrobe::Worn();
  // A destructor cannot co_await, so the fade-in is started and left to run by itself. The steps
  // are the same for a normal end and for a destroyed coroutine frame: outfit, screen, music.
  ~ReplayEnding() {
    Wardrobe::Wear(worn);
    if (Fade* fade = Fade::Instance()) fade->FadeIn(0.5f).Forget();
    if (MusicManager* music = MusicManager::Instance()) music->Play(previous, 1);
  }
};
}  // namespace

Engine::Task<> SelectNovelWindow::Replay(std::shared_ptr<const Novels::Script> script, Outfit outfit) {
  // Returns before ReplayEnding is made, so with no script the screen, outfit and music stay
  // untouched.
  if (!script) co_return;
  // Made before the screen goes dark: the list closed (or the title left) during the fade-out
  // once ended the replay there and left the screen black for good.
  ReplayEnding ending;
  if (MusicManager* music = MusicManager::Instance()) ending.previous = music->CurrentMusic();
  {
    // Nothing else is chosen while the screen fades out for this one: a second event, or the
    // list closed, would race it.
    TopModal::Handler hold = TopModal::Hold();
    // The hold lives to the end of this block, so input is released once the screen is dark and
    // before the story window is made, which has a quit button to press.
    if (Fade* fade = Fade::Instance()) co_await fade->FadeOut(1);
  }
  Wardrobe::Wear(outfit);
  Engine::Ref<Novel> novel = co_await Novel::Instantiate();
  // Show gets a reference to the script; the parameter lives in this coroutine's frame and keeps
  // the object alive until the story ends.
  if (Novel* n = novel.Get()) co_await n->Show(*script, true);
}

Engine::Task<> SelectNovelWindow::Open(Engine::Ref<SelectNovelWindow> self, std::shared_ptr<const Novels::Script> script,
                                       int chapter, Outfit outfit) {
  // The question comes before readyReplay, so a no costs no fetching of packs.
  const bool open = co_await SpoilerGuard::MayOpen(chapter);
  if (!open) co_return;
  if (SelectNovelWindow* window = self.Get(); window && window->readyReplay) {
    auto ready = window->readyReplay;  // kept: the window may go while it waits
    script = co_await ready(chapter, std::move(script));
    // No script means the event could not be readied; the list stays as it was and nothing fades.
    if (!script) co_return;
  }
  co_await Replay(std::move(script), outfit);
}

void SelectNovelWindow::OnCanceled() {
  // Cancel can arrive again while the panel closes; the flag keeps that from starting a second
  // Close.
  if (closing) return;
  closing = true;
  StartTask(Close(Engine::Ref<SelectNovelWindow>(this))).Forget();
}

Engine::Task<> SelectNovelWindow::Close(Engine::Ref<SelectNovelWindow> self) {
  if (Engine::ScrollRect* scroll = self->scrollRect.Get())
    co_await UIUtil::CloseWindow(Engine::Ref<Engine::GameObject>(&scroll->gameObject()));
  if (self) Engine::Object::Destroy(&self->gameObject());
}

}  // namespace Orin::Titles
