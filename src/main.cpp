#include <SDL.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/audio/AudioModule.h"
#include "engine/base/Log.h"
#include "engine/core/App.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/TouchScreen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TouchTargets.h"
#include "engine/render/Window.h"
#include "engine/text/FontLibrary.h"
#include "orin/GameResources.h"

int main(int argc, char** argv) {
#ifdef __GLIBC__
  // Pictures come and go in buffers of megabytes: each is given back to the system when it is
  // freed. (glibc would raise this bound as such buffers are freed, and keep their room in the
  // heap: the battle after a story held 96 MB instead of 72.)
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
  try {
    Engine::App app;
    if (app.prefs().folderInUse()) {
      // A second game would play on a stale copy of the progress and the settings: say so
      // where the player looks, and leave the folder to the game that has it.
      Engine::Log::Error("Orin is already running on this data folder (" + app.dataDirectory().string() + ")");
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Orin",
                               "Orin はすでに起動しています。\nOrin is already running.", nullptr);
      return 2;
    }
    Engine::FontLibrary::Instance().CheckFonts();  // the game cannot draw text without them
    // The window first, so its events reach input in the same frame.
    // Without a display the game would run where nobody can see it: stop instead.
    // SDL falls back to its invisible "offscreen" driver by itself; only a driver asked for by
    // name (SDL_VIDEODRIVER=dummy, as the install check does) may draw where nobody sees.
    const bool opened = !Engine::WindowModule::Install(app).headless();
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible = driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy");
    if (!opened || (invisible && !std::getenv("SDL_VIDEODRIVER")))
      throw std::runtime_error("no display could be opened (is DISPLAY or WAYLAND_DISPLAY set?)");
    Engine::EventSystem::Install(app);  // with the input module below it
    Engine::AudioModule::Install(app, {.preloadAudioData = Orin::GameResources::PreloadsAudioData});
    // A phone gets its layout: larger controls, and taps that reach the nearest control.
    Engine::TouchTargets::SetSmallTouchScreen(Engine::TouchScreen::IsSmall(argc, argv));
    Orin::GameResources::Register(app);
    app.Start(Orin::GameResources::FirstScene());
    return app.Run();
  } catch (const std::exception& e) {
    // A missing font or no way to draw at all: say so plainly and stop.
    Engine::Log::Error(std::string("Orin cannot start: ") + e.what());
    return 1;
  }
}
