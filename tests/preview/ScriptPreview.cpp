// Plays one of the game's story scripts in the real story window, to look at and listen to
// a scene without playing a chapter to reach it. Not part of the game.
//
//   build/tests/orin_script_preview BeforeA           # then click (or press Return) through it
//   build/tests/orin_script_preview BeforeA English   # the story text in that interface language
#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioModule.h"
#include "engine/base/Log.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/render/Window.h"
#include "engine/text/FontLibrary.h"
#include "orin/GameResources.h"
#include "orin/config/Config.h"
#include "orin/localization/LanguageCode.h"
#include "orin/novels/A.h"
#include "orin/novels/B.h"
#include "orin/novels/BeforeA.h"
#include "orin/novels/BeforeB.h"
#include "orin/novels/BeforeC.h"
#include "orin/novels/C.h"
#include "orin/novels/Novel.h"

namespace {

// Loading needs the script's class at compile time, so the name is compared with each class's
// asset name in turn. An unknown name gives null, which the caller has to check. A new script
// needs a line here.
std::shared_ptr<Orin::Novels::Script> LoadScript(const std::string& name) {
  using namespace Orin::Novels;
  if (name == BeforeA::AssetName) return Engine::Resources::Load<BeforeA>(name);
  if (name == A::AssetName) return Engine::Resources::Load<A>(name);
  if (name == BeforeB::AssetName) return Engine::Resources::Load<BeforeB>(name);
  if (name == B::AssetName) return Engine::Resources::Load<B>(name);
  if (name == BeforeC::AssetName) return Engine::Resources::Load<BeforeC>(name);
  if (name == C::AssetName) return Engine::Resources::Load<C>(name);
  return nullptr;
}

// Plays one script and then quits the app. The scene builder fills in both fields after adding the
// component, so they are read from Start onwards and not during construction.
class Preview : public Engine::Component {
 public:
  std::string scriptName;
  std::string language;

 protected:
  void Start() override { StartTask(Play()).Forget(); }

 private:
  Engine::Task<> Play() {
    auto script = LoadScript(scriptName);
    // A wrong name is reported here and quits the running app; it is not an exception, so it does
    // not pass through the handler in main.
    if (!script) {
      Engine::Log::Error("no story script named " + scriptName);
      Engine::App::Current().Quit();
      co_return;
    }
    // A language that does not parse leaves the configuration alone. Otherwise the choice is
    // applied before the story window is created, so the window opens with it in place.
    if (auto code = Orin::TryParseLanguageCode(language)) {
      Orin::Files::Config& config = Orin::Files::Config::Instance();
      config.SetLanguage(*code);
      config.SetStoryTextInInterfaceLanguage(true);
      config.Apply();
    }
    Engine::Ref<Orin::Novel> novel = co_await Orin::Novel::Instantiate();
    if (!novel) co_return;
    // Show gets the script by reference. The shared pointer stays in this coroutine's frame, which
    // keeps the script alive until playback ends.
    co_await novel->Show(*script, true);
    Engine::Log::Info("story preview: " + scriptName + " played to its end");
    Engine::App::Current().Quit();
  }
};

}  // namespace

int main(int argc, char** argv) {
  // Both arguments are optional, and the script defaults to BeforeA.
  const std::string name = argc > 1 ? argv[1] : "BeforeA";
  const std::string language = argc > 2 ? argv[2] : "";
  try {
    Engine::App app;
    Engine::FontLibrary::Instance().CheckFonts();
    Engine::WindowModule::Install(app);
    Engine::EventSystem::Install(app);  // with the input module below it
    // Unlike the sample page, this passes the game's own rule for which clips have their audio
    // data preloaded.
    Engine::AudioModule::Install(app, {.preloadAudioData = Orin::GameResources::PreloadsAudioData});
    Orin::GameResources::Register(app);
    // The strings are captured by value, so the builder holds its own copies whenever the scene is
    // loaded.
    app.scenes().Register("StoryPreview", [name, language](Engine::Scene& scene) {
      auto* preview = Engine::GameObject::CreateRoot(scene, "Preview")->AddComponent<Preview>();
      preview->scriptName = name;
      preview->language = language;
    });
    app.Start("StoryPreview");
    return app.Run();
  } catch (const std::exception& e) {
    Engine::Log::Error(std::string("story preview cannot start: ") + e.what());
    return 1;
  }
}
