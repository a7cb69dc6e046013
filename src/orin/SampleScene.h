#pragma once
// The screen the game opens with until its title scene exists: text in the four languages,
// art from an SVG file, a button and a slider, so window, drawing, fonts and pointer input can
// be seen working together.
#include <string>

namespace Engine {
class App;
class Scene;
}  // namespace Engine

namespace Orin::SampleScene {

inline constexpr const char* Name = "Sample";
// Opens the window and the input modules and registers the scene.
void Register(Engine::App& app);
void Build(Engine::Scene& scene);

}  // namespace Orin::SampleScene
