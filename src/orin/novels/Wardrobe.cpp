/*
 * Holds one shared state per app: the outfit, the glasses flag and the pictures registered through
 * Track. A setter that really changes something stores the new value first and then calls Refresh,
 * which walks the loaded scenes and swaps sprites. Refresh relies on that order, because it asks
 * the pictures for their look afterwards.
 */
#include "orin/novels/Wardrobe.h"

#include <vector>

#include "engine/core/App.h"
#include "engine/core/AppServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "orin/novels/CharacterImage.h"

namespace Orin {

namespace {

// The pictures are held weakly, so being tracked doesn't keep one alive.
struct State {
  Outfit outfit = Outfit::Uniform;
  bool glasses = false;
  std::vector<std::weak_ptr<CharacterImage>> tracked;
};

// What she wears in the running app; it ends with the app.
State& Current() { return Engine::AppServices::OfCurrentApp().Get<State>(); }

}  // namespace

const char* Wardrobe::Name(Outfit outfit) {
  switch (outfit) {
    case Outfit::Yukata: return "yukata";
    case Outfit::Coat: return "coat";
    case Outfit::Uniform: break;
  }
  return "uniform";
}

Outfit Wardrobe::Worn() { return Current().outfit; }
bool Wardrobe::Glasses() { return Current().glasses; }

void Wardrobe::Wear(Outfit outfit) {
  if (Current().outfit == outfit) return;
  Current().outfit = outfit;
  // This comes before the release below, so that image elements have moved to the new look before
  // the old ones are let go.
  Refresh();
  // The other outfits' pictures are not shown any more: let them go.
  for (const auto& weak : Current().tracked)
    if (auto picture = weak.lock()) picture->ReleaseOtherOutfits();
}

void Wardrobe::SetGlasses(bool glasses) {
  if (Current().glasses == glasses) return;
  Current().glasses = glasses;
  Refresh();
}

void Wardrobe::Track(const std::shared_ptr<CharacterImage>& image) {
  if (!image) return;
  auto& tracked = Current().tracked;
  // Dead entries are dropped at each registration, which keeps the list from growing as pictures
  // come and go.
  std::erase_if(tracked, [](const std::weak_ptr<CharacterImage>& w) { return w.expired(); });
  tracked.push_back(image);
}

void Wardrobe::Refresh() {
  Engine::App* app = Engine::App::TryCurrent();
  if (!app) return;
  // Strong references keep the pictures alive for the whole walk.
  std::vector<std::shared_ptr<CharacterImage>> pictures;
  for (const auto& weak : Current().tracked)
    if (auto picture = weak.lock()) pictures.push_back(std::move(picture));
  if (pictures.empty()) return;
  Engine::SceneManager& scenes = app->scenes();
  for (int s = 0; s < scenes.sceneCount(); ++s) {
    Engine::Scene* scene = scenes.GetSceneAt(s);
    if (!scene) continue;
    for (Engine::GameObject* root : scene->GetRootObjects()) {
      for (Engine::Image* element : root->GetComponentsInChildren<Engine::Image>(true)) {
        const auto& shown = element->sprite();
        if (!shown) continue;
        for (const auto& picture : pictures) {
          if (!picture->Owns(shown)) continue;
          // With no sprite to give, the element keeps the one it has.
          auto now = picture->Sprite();
          if (now && now != shown) element->SetSprite(std::move(now));
          break;
        }
      }
    }
  }
}

}  // namespace Orin
