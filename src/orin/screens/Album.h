#pragma once
// The viewer: one still over the whole screen, paged with its buttons, a click on the still
// (the next), the wheel, or the left and right keys and the d-pad, stopping at both ends. It
// lies above the album window and closes at once with its button, Escape or a right click.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/async/Task.h"
#include "engine/base/Object.h"
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace Engine {
class Image;
class Label;
class Sprite;
}  // namespace Engine

namespace Orin {

class Album : public Engine::Component, public Engine::IPointerClickHandler, public Engine::IScrollHandler {
 public:
  static constexpr const char* WindowName = "Album";

  // Set in the window asset.
  Engine::Ref<Engine::Image> image;
  Engine::Ref<Engine::Label> page;  // "3 / 7"

  std::vector<std::shared_ptr<Engine::Sprite>> sprites;
  std::int32_t index = 0;

  // Opens the viewer on images[index], clicks held back while it loads.
  static Engine::Task<Engine::Ref<Album>> Instantiate(std::vector<std::shared_ptr<Engine::Sprite>> images,
                                                     std::int32_t index);
  void Show(std::vector<std::shared_ptr<Engine::Sprite>> images, std::int32_t index);
  // Moves by value stills, stopping at the first and the last.
  void Progress(std::int32_t value);
  void OnCanceled();

  // What reaches the viewer itself (not its buttons): a left click pages on, a right click
  // closes; the wheel pages back (away) and on (towards the player).
  void OnPointerClick(Engine::PointerEventData& e) override;
  void OnScroll(Engine::PointerEventData& e) override;

  // The window asset "Album".
  static void Build(Engine::GameObject& root);

 private:
  void ShowCurrent();
};

}  // namespace Orin
