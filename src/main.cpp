#include "engine/audio/AudioModule.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/input/InputModule.h"
#include "engine/render/Window.h"
#include "orin/GameResources.h"

int main() {
  try {
    Engine::App app;
    // The window first, so its events reach input in the same frame.
    Engine::WindowModule::Install(app);
    Engine::InstallInput(app);
    Engine::InstallAudio(app);
    Orin::GameResources::Register(app);
    app.Start(Orin::GameResources::FirstScene());
    return app.Run();
  } catch (const std::exception& e) {
    // A missing font or no way to draw at all: say so plainly and stop.
    Engine::Log::Error(std::string("Orin cannot start: ") + e.what());
    return 1;
  }
}
