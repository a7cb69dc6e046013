#pragma once
// The persistent scene "System": loaded once at start-up beside the first scene and never
// unloaded, it holds what lives for the whole run — the screen fade, the loading bar, the
// input blocker, and the managers of music, sound and keys.
//
// Adding a run-long component: put it in SystemScene.cpp, in BuildServices (components
// that draw nothing) or BuildOverlays (full-screen layers, with a sort order from below).
#include <string>

namespace Engine {
class App;
class GameObject;
class Scene;
}  // namespace Engine

namespace Orin {

class SystemScene {
 public:
  static constexpr const char* SceneName = "System";

  // Drawing order of the screen-wide layers (canvas sort orders). Scenes draw at 0 and
  // windows just above; the fade covers both; the loading bar and pop-ups show over the fade;
  // the blocker is above everything, so no click gets past it.
  static constexpr int WindowSortOrder = 100;
  static constexpr int FadeSortOrder = 1000;
  static constexpr int LoadingSortOrder = 1100;
  static constexpr int PopupSortOrder = 1200;
  static constexpr int BlockerSortOrder = 30000;

  // Registers the scene and the start-up step that loads it once the first scene is in.
  static void Register(Engine::App& app);
  // Loads "System" beside the current scene, synchronously, unless it is loaded already.
  static void EnsureLoaded();
  static void Build(Engine::Scene& scene);

  // A full-screen root canvas of the given sort order under the parent.
  static Engine::GameObject& AddOverlayCanvas(Engine::GameObject& parent, const std::string& name, int sortOrder);

 private:
  static void BuildServices(Engine::GameObject& services);
  static void BuildOverlays(Engine::GameObject& root);
};

}  // namespace Orin
