#pragma once
// The catalogue of the game: every scene, window and stored asset, registered by name.
#include <string>

namespace Engine {
class App;
}

namespace Orin::GameResources {
// Registers everything with the app, including the start-up hooks.
void Register(Engine::App& app);
// The scene the game starts in.
std::string FirstScene();
// Clips whose data loads with them and stays: the short effects, heard the moment they are
// asked for (voices and music load when they play and are let go afterwards).
bool PreloadsAudioData(const std::string& clipName);
}  // namespace Orin::GameResources
