#pragma once
#include <cstdint>
// The album: every still of every event as a set of pictures. An unlocked still opens the
// viewer on it; a locked one (an absent sprite) shows the lock picture and cannot be pressed.
#include <memory>
#include <vector>

#include "engine/async/Task.h"
#include "engine/base/Object.h"
#include "engine/core/Component.h"
#include "orin/localization/LocalizationKey.h"

namespace Engine {
class Label;
class ScrollRect;
class Sprite;
class Template;
}  // namespace Engine

namespace Orin::Titles {

class SelectAlbumWindow : public Engine::Component {
 public:
  static constexpr const char* WindowName = "SelectAlbumWindow";

  // Set in the window asset.
  Engine::Ref<Engine::Label> caption;
  Engine::Ref<Engine::ScrollRect> scrollRect;
  std::shared_ptr<Engine::Template> buttonTemplate;
  std::shared_ptr<Engine::Sprite> lockedImage;

  static Engine::Task<Engine::Ref<SelectAlbumWindow>> Instantiate();
  // Fills the set and starts opening the panel.
  // chapters, if given, names the chapter (1 to 3) of each still: a chapter not cleared yet
  // marks its stills so and asks before the viewer opens on one.
  void Show(LocalizationKey caption, std::vector<std::shared_ptr<Engine::Sprite>> album, std::vector<int> chapters = {});
  void OnCanceled();

  // Where the viewer opens for the album's entry i: the position, among the present stills,
  // of the first copy of that still.
  static std::size_t ViewerIndex(const std::vector<std::shared_ptr<Engine::Sprite>>& album, std::size_t i);

  // The window asset "SelectAlbumWindow".
  static void Build(Engine::GameObject& root);

 private:
  static Engine::Task<> Close(Engine::Ref<SelectAlbumWindow> self);
  static Engine::Task<> OpenViewer(std::vector<std::shared_ptr<Engine::Sprite>> stills, std::int32_t at, int chapter);
  bool closing = false;
};

}  // namespace Orin::Titles
