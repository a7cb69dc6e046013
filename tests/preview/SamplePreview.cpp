// The engine's sample page in a real window: build/tests/orin_sample_preview
#include <exception>
#include <string>

#include "engine/audio/AudioModule.h"
#include "engine/base/Log.h"
#include "engine/core/App.h"
#include "engine/render/Window.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/EventSystem.h"
#include "preview/SampleScene.h"

int main() {
  // Set-up and the run share one try block, so an exception from either ends in a log line and
  // exit code 1. The app is destroyed by unwinding before the handler logs.
  try {
    Engine::App app;
    Engine::FontLibrary::Instance().CheckFonts();
    Engine::WindowModule::Install(app);
    Engine::EventSystem::Install(app);
    Engine::AudioModule::Install(app);
    Orin::SampleScene::Register(app);
    app.Start(Orin::SampleScene::Name);
    return app.Run();
  } catch (const std::exception& e) {
    Engine::Log::Error(std::string("the sample page cannot start: ") + e.what());
    return 1;
  }
}
