/*
 * Builds the viewer's window and pages through a list of sprites. Build binds the image and page
 * label and wires the buttons; Instantiate opens the window and hands the sprites to Show.
 * Buttons, clicks and the wheel all go through Progress, which clamps the index, and ShowCurrent
 * then puts the still and the page number on screen.
 */
#include "orin/screens/Album.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "orin/input/KeyBindButtons.h"
#include "orin/input/KeyBindEvent.h"
#include "orin/input/KeyNames.h"
#include "orin/ui/SystemScene.h"
#include "orin/ui/UIUtil.h"
#include "orin/screens/ScreenLayout.h"

namespace Orin {

namespace {
// The still as large as the screen allows with the close button under it.
constexpr Engine::Vector2 StillSize{1600, 900};
// Measured from the bottom: a still 900 high centred at 580 spans 130 to 1030, which leaves the
// strip below 130 for the close button.
constexpr float StillCentreY = 580;
constexpr Engine::Vector2 PageButtonSize{100, 200};
// A button 100 wide centred here spans 30 to 130, clear of the still's left edge at 960 - 800 =
// 160. The next button mirrors it at 1840.
constexpr float PageButtonX = 80;
constexpr float ButtonBottom = 24;
// Behind the still: the walnut of the windows, dark enough that nothing behind distracts.
constexpr Engine::Color Backdrop = Style::Hex(0x140D09);

// The key is captured as a bare pointer, so it must outlive the setup; the callers pass KeyNames
// constants.
Ui::Node PageButton(const std::string& name, const char* caption, const char* key, float x, std::function<void()> onClick) {
  return Ui::Button(name, caption, std::move(onClick))
      .At({x, StillCentreY})
      .Size(PageButtonSize)
      .Then([](Engine::GameObject& o) {
        if (auto* label = o.GetComponentInChildren<Engine::Label>(true)) label->SetFontSize(72);
      })
      .With<KeyBindButton>([key](KeyBindButton& k) { k.key = key; });
}
}  // namespace

void Album::Build(Engine::GameObject& root) {
  auto* album = root.AddComponent<Album>();
  Engine::Ref<Album> self(album);
  // The callbacks look the viewer up through its Ref when clicked, so a click that finds it gone
  // does nothing.
  auto call = [self](std::int32_t value) {
    return [self, value] {
      if (Album* a = self.Get()) a->Progress(value);
    };
  };
  Ui::Canvas(WindowName, SystemScene::WindowSortOrder)
      .Fill()
      .Children({
          Ui::Image("Backdrop", Backdrop).Fill().Raycast(true),
          Ui::Image("Still").At({960, StillCentreY}).Size(StillSize).Bind(album->image).Then([](Engine::GameObject& o) {
            o.GetComponent<Engine::Image>()->SetPreserveAspect(true);
          }),
          PageButton("PreviousButton", "‹", KeyNames::Left, PageButtonX, call(-1)),
          PageButton("NextButton", "›", KeyNames::Right, 1920 - PageButtonX, call(1)),
          Ui::Text("Page", "", Style::Small)
              .At(Ui::Anchor::BottomRight, {-PageButtonX + PageButtonSize.x / 2, ButtonBottom})
              .Pivot({1, 0})
              .Size(300, 80)
              .Align(Engine::TextAnchor::MiddleRight)
              .Bind(album->page),
          ScreenLayout::Localized(Ui::Button("CloseButton", "", [self] {
                                    if (self) self->OnCanceled();
                                  })
                                      .At(Ui::Anchor::Bottom, {0, ButtonBottom})
                                      .Pivot({0.5f, 0})
                                      .With<CancelKeyButton>(),
                                  "Config.Close"),
      })
      .ApplyTo(root);
  // Nothing behind the viewer hears a key while it is open.
  root.AddComponent<KeySignalBlocker>();
}

// The sprites are taken by value because they must survive in the coroutine while the window
// loads. If no viewer comes back, Show is skipped and the caller gets the empty Ref.
Engine::Task<Engine::Ref<Album>> Album::Instantiate(std::vector<std::shared_ptr<Engine::Sprite>> images, std::int32_t index) {
  Engine::Ref<Album> album = co_await UIUtil::InstantiateWindow<Album>(WindowName);
  if (Album* a = album.Get()) a->Show(std::move(images), index);
  co_return album;
}

// The index is not clamped here: one outside the list, or any index with an empty list, makes
// ShowCurrent throw after the sprites have been replaced.
void Album::Show(std::vector<std::shared_ptr<Engine::Sprite>> images, std::int32_t at) {
  sprites = std::move(images);
  index = at;
  ShowCurrent();
}

void Album::Progress(std::int32_t value) {
  // With no sprites the upper bound below would be -1, under the lower bound 0, which std::clamp
  // does not allow.
  if (sprites.empty()) return;
  // With seven stills at index 6, a step of 1 gives 7, clamped back to 6.
  index = std::clamp(index + value, 0, static_cast<std::int32_t>(sprites.size()) - 1);
  ShowCurrent();
}

void Album::ShowCurrent() {
  // The negative test comes first, since the cast would turn a negative index into a huge one.
  if (index < 0 || static_cast<std::size_t>(index) >= sprites.size()) throw std::out_of_range("album index out of range");
  if (Engine::Image* still = image.Get()) still->SetSprite(sprites[static_cast<std::size_t>(index)]);
  // The label counts from one: index 2 of seven reads "3 / 7".
  if (Engine::Label* label = page.Get())
    label->SetText(std::to_string(index + 1) + " / " + std::to_string(sprites.size()));
}

void Album::OnCanceled() { Engine::Object::Destroy(&gameObject()); }

void Album::OnPointerClick(Engine::PointerEventData& e) {
  if (e.button == Engine::PointerButton::Right) OnCanceled();
  else if (e.button == Engine::PointerButton::Left) Progress(1);
}

void Album::OnScroll(Engine::PointerEventData& e) {
  // Only the sign counts, so one event moves one still however large its delta, and a purely
  // sideways scroll does nothing.
  if (e.scrollDelta.y < 0) Progress(1);
  else if (e.scrollDelta.y > 0) Progress(-1);
}

}  // namespace Orin
