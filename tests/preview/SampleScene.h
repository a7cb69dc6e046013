#pragma once
// A page of the engine's parts working together — text in the four languages, art from an SVG
// file, a button and a slider — for looking at window, drawing, fonts and pointer input on a
// new machine (build/tests/orin_sample_preview). Not part of the game.
#include <string>

namespace Engine {
class App;
class Scene;
}  // namespace Engine

namespace Orin::SampleScene {

inline constexpr const char* Name = "Sample";
// Registers the scene; the caller opens the window and the input.
void Register(Engine::App& app);
void Build(Engine::Scene& scene);

}  // namespace Orin::SampleScene
