#pragma once
// The viewer: one still over the whole screen, paged with its buttons or the left and right
// keys, stopping at both ends. It lies above the album window and closes at once.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/async/Task.h"
#include "engine/base/Object.h"
#include "engine/core/Component.h"

namespace Engine {
class Image;
class Label;
class Sprite;
}  // namespace Engine

namespace Orin {

class Album : public Engine::Component {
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

  // The window asset "Album".
  static void Build(Engine::GameObject& root);

 private:
  void ShowCurrent();
};

}  // namespace Orin
