#include "engine/audio/AudioModule.h"
#include "engine/core/App.h"
#include "orin/GameResources.h"

int main() {
  Engine::App app;
  Engine::InstallAudio(app);
  Orin::GameResources::Register(app);
  app.Start(Orin::GameResources::FirstScene());
  return app.Run();
}
