/*
 * Lists the stills in a scrolling grid and opens the viewer on the one pressed. Build makes the
 * window and its item template; Show then adds an item per album entry, wires the buttons and
 * starts the opening. A press goes through OpenViewer, which puts the question to SpoilerGuard
 * before Album is made. Pressing and cancelling reach the window through a Ref, because it may be
 * destroyed while a handler or task still exists.
 */
#include "orin/screens/SelectAlbumWindow.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollRect.h"
#include "orin/input/KeyNavigator.h"
#include "orin/novels/StoryAssets.h"
#include "orin/ui/UIUtil.h"
#include "orin/screens/Album.h"
#include "orin/screens/SelectAlbumItem.h"
#include "orin/screens/SpoilerGuard.h"
#include "orin/screens/SelectWindowLayout.h"

namespace Orin::Titles {

namespace {
// Four 16:9 stills to a row.
constexpr Engine::Vector2 CellSize{320, 180};
constexpr int Columns = 4;
constexpr const char* LockedImageName = "title/lock";
}  // namespace

void SelectAlbumWindow::Build(Engine::GameObject& root) {
  auto* window = root.AddComponent<SelectAlbumWindow>();
  Engine::Ref<SelectAlbumWindow> self(window);
  SelectWindowLayout::Window(WindowName, window->caption, window->scrollRect, CellSize, Columns, [self] {
    if (self) self->OnCanceled();
  }).ApplyTo(root);
  window->buttonTemplate = std::make_shared<Engine::Template>("SelectAlbumItem", SelectAlbumItem::Build);
  window->lockedImage = Engine::Resources::Load<Engine::Sprite>(LockedImageName);
}

Engine::Task<Engine::Ref<SelectAlbumWindow>> SelectAlbumWindow::Instantiate() {
  return UIUtil::InstantiateWindow<SelectAlbumWindow>(WindowName);
}

// Gives the place of entry i in the list without its gaps, which is the list the viewer gets. For
// {A, none, B, A}, entry 2 gives 1 and entry 3 gives 0, since the first copy matches. An absent
// entry matches nothing and gives the count of present stills, here 3; an i past the end throws
// from at().
std::size_t SelectAlbumWindow::ViewerIndex(const std::vector<std::shared_ptr<Engine::Sprite>>& album, std::size_t i) {
  const auto& still = album.at(i);
  std::size_t present = 0;
  for (const auto& entry : album) {
    if (!entry) continue;
    if (entry == still) return present;
    ++present;
  }
  return present;
}

void SelectAlbumWindow::Show(LocalizationKey captionKey, std::vector<std::shared_ptr<Engine::Sprite>> album,
                             std::vector<int> chapters) {
  if (Engine::Label* label = caption.Get()) label->SetText(captionKey.Localize());
  Engine::ScrollRect* scroll = scrollRect.Get();
  if (!scroll || !scroll->content() || !buttonTemplate) return;
  std::vector<std::shared_ptr<Engine::Sprite>> trimmed;
  // The viewer gets no gaps, so the index passed along with this list must come from ViewerIndex
  // and not from i.
  std::copy_if(album.begin(), album.end(), std::back_inserter(trimmed), [](const auto& s) { return s != nullptr; });

  Engine::GameObject& content = scroll->content()->gameObject();
  Engine::Selectable* first = nullptr;
  for (std::size_t i = 0; i < album.size(); ++i) {
    Engine::GameObject* object = buttonTemplate->Instantiate(&content);
    auto* item = object ? object->GetComponent<SelectAlbumItem>() : nullptr;
    if (!item) continue;
    const bool present = album[i] != nullptr;
    if (Engine::Image* picture = item->Image()) picture->SetSprite(present ? Novels::StoryAssets::Thumbnail(album[i], "album") : lockedImage);
    // A list shorter than the album, as the default empty one is, gives chapter 0, for which no
    // tag is shown and nothing is asked.
    const int chapter = i < chapters.size() ? chapters[i] : 0;
    if (present) SpoilerGuard::Mark(item->mark.Get(), chapter);
    if (Engine::Button* button = item->Button()) {
      if (present) {
        const auto at = static_cast<std::int32_t>(ViewerIndex(album, i));
        Engine::Ref<SelectAlbumWindow> owner(this);
        button->onClick.AddListener([owner, trimmed, at, chapter] {
          if (SelectAlbumWindow* w = owner.Get()) w->StartTask(OpenViewer(trimmed, at, chapter)).Forget();
        });
        // Key selection starts on the first still that can be pressed; with none present it stays
        // null.
        if (!first) first = button;
      } else {
        button->SetInteractable(false);
      }
    }
    object->SetActive(true);
  }
  KeyNavigator::Attach(gameObject()).firstSelected = Engine::Ref<Engine::Selectable>(first);
  StartTask(UIUtil::OpenWindow(Engine::Ref<Engine::GameObject>(&scroll->gameObject()))).Forget();
}

Engine::Task<> SelectAlbumWindow::OpenViewer(std::vector<std::shared_ptr<Engine::Sprite>> stills, std::int32_t at,
                                             int chapter) {
  const bool open = co_await SpoilerGuard::MayOpen(chapter);
  if (open) co_await Album::Instantiate(std::move(stills), at);
}

void SelectAlbumWindow::OnCanceled() {
  // The flag is not set back, so a second cancel while the panel closes starts no second Close.
  if (closing) return;
  closing = true;
  StartTask(Close(Engine::Ref<SelectAlbumWindow>(this))).Forget();
}

Engine::Task<> SelectAlbumWindow::Close(Engine::Ref<SelectAlbumWindow> self) {
  if (Engine::ScrollRect* scroll = self->scrollRect.Get())
    co_await UIUtil::CloseWindow(Engine::Ref<Engine::GameObject>(&scroll->gameObject()));
  // Checked again after the wait, during which the window may have been destroyed.
  if (self) Engine::Object::Destroy(&self->gameObject());
}

}  // namespace Orin::Titles
