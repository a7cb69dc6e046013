#include "engine/audio/AudioModule.h"
#include "engine/base/Log.h"
#include "engine/core/App.h"
#include "engine/ui/EventSystem.h"
#include "engine/render/Window.h"
#include "engine/text/FontLibrary.h"
#include "orin/GameResources.h"

int main() {
  try {
    Engine::App app;
    Engine::FontLibrary::Instance().CheckFonts();  // the game cannot draw text without them
    // The window first, so its events reach input in the same frame.
    Engine::WindowModule::Install(app);
    Engine::EventSystem::Install(app);  // with the input module below it
    Engine::AudioModule::Install(app, {.preloadAudioData = Orin::GameResources::PreloadsAudioData});
    Orin::GameResources::Register(app);
    app.Start(Orin::GameResources::FirstScene());
    return app.Run();
  } catch (const std::exception& e) {
    // A missing font or no way to draw at all: say so plainly and stop.
    Engine::Log::Error(std::string("Orin cannot start: ") + e.what());
    return 1;
  }
}
