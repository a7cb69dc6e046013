// Opens the real story window in a real window and plays a short fixture scene with every
// kind of line the window shows: a name with ruby, a shaking line, narration, three full
// lines. For looking at the window under a virtual screen before the chapters open it:
//
//   build/tests/orin_story_preview      (under Xvfb when there is no display)
#include <memory>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioModule.h"
#include "engine/base/Log.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Window.h"
#include "engine/text/FontLibrary.h"
#include "orin/GameResources.h"
#include "orin/novels/CharacterImage.h"
#include "orin/novels/ISeekableCommand.h"
#include "orin/novels/ITalkSystem.h"
#include "orin/novels/Novel.h"
#include "orin/novels/Portrait.h"
#include "orin/novels/Script.h"
#include "orin/novels/SimpleTalker.h"

namespace {

using Orin::LocalizationKey;
using Orin::Novels::CommandPtr;

const Engine::Color Pink(1, 0.87f, 0.93f);
const Engine::Color Ivory(0.96f, 0.93f, 0.85f);

// A line that shakes as it types: the story's own lines never do, but the talk system can.
class ShakingLine : public Orin::Novels::ICommand, public Orin::Novels::ISeekableCommand {
 public:
  ShakingLine(std::string name, std::string text, std::shared_ptr<Orin::Novels::INovelImage> talker)
      : name_(std::move(name)), text_(std::move(text)), talker_(std::move(talker)) {}
  Engine::Task<> Execute(Orin::Novels::Context context) override { return Say(context, 0.02f); }
  void OnSeek(Orin::Novels::Context& context) override { Say(context, 0).Forget(); }
  float AutoPlayDuration() const override { return 2; }

 private:
  Engine::Task<> Say(const Orin::Novels::Context& context, float secondsPerCharacter) const {
    context.SetTalker(talker_);
    Orin::ITalkSystem* talk = context.TalkSystem();
    if (!talk) return Engine::CompletedTask();
    return talk->Talk(0, std::make_shared<Orin::SimpleTalker>(LocalizationKey::CreateRaw(name_)),
                      LocalizationKey::CreateRaw(text_), Pink, 0.05f, secondsPerCharacter);
  }
  std::string name_, text_;
  std::shared_ptr<Orin::Novels::INovelImage> talker_;
};

class PreviewScript : public Orin::Novels::Script {
 protected:
  Orin::Generator<CommandPtr> Execute() const override {
    auto raw = [](const char* t) { return LocalizationKey::CreateRaw(t); };
    auto classroom = std::make_shared<Orin::CharacterImage>(Engine::Resources::Load<Engine::Sprite>("story/bg_BeforeA"), false);
    auto sunset = std::make_shared<Orin::CharacterImage>(Engine::Resources::Load<Engine::Sprite>("story/bg_A"), false);
    co_yield ChangeImage(classroom);
    co_yield FadeIn();
    co_yield Talk(raw(""), raw("{放課後:ほうかご}の{教室:きょうしつ}には、もう誰も残っていなかった。窓から差し込む{夕日:ゆうひ}が、机の上に長い影を落としている。"),
                  Ivory, nullptr, nullptr, false);
    co_yield Talk(raw("ノエラ"), raw("ねえ、まだ帰らないの？　{今日:きょう}こそ、{勝:か}たせてもらうからね！"), Pink,
                  Orin::Portrait::笑顔(), nullptr, false);
    co_yield CommandPtr(std::make_shared<ShakingLine>("ノエラ", "ど、どうして……また負けたの！？　信じられない！", Orin::Portrait::驚き()));
    co_yield Talk(raw("ノエラ"), raw("……もう一回。もう一回だけ、やろ？"), Pink, Orin::Portrait::困る(), nullptr, false);
    co_yield ChangeImage(sunset);
    co_yield Talk(raw(""), raw("窓の外はいつの間にか{茜色:あかねいろ}に染まっていた。{彼女:かのじょ}はカードを切りながら、七年前と同じ顔で笑っている。{負:ま}けず{嫌:ぎら}いなところは、少しも{変:か}わっていない。"),
                  Ivory, nullptr, nullptr, false);
    co_yield Talk(raw("ノエラ"), raw("次は{絶対:ぜったい}、私が勝つから！"), Pink, Orin::Portrait::キリッ(), nullptr, false);
  }
};

// Plays the scene again and again until the window is closed.
class PreviewPlayer : public Engine::Component {
 protected:
  void Start() override { StartTask(Play()).Forget(); }

 private:
  Engine::Task<> Play() {
    PreviewScript script;
    for (;;) {
      Engine::Ref<Orin::Novel> novel = co_await Orin::Novel::Instantiate();
      co_await novel->Show(script, true);
    }
  }
};

}  // namespace

int main() {
  try {
    Engine::App app;
    Engine::FontLibrary::Instance().CheckFonts();
    Engine::WindowModule::Install(app);
    Engine::EventSystem::Install(app);  // with the input module below it
    Engine::AudioModule::Install(app);
    Orin::GameResources::Register(app);
    app.scenes().Register("StoryPreview", [](Engine::Scene& scene) {
      Engine::GameObject::CreateRoot(scene, "Preview")->AddComponent<PreviewPlayer>();
    });
    app.Start("StoryPreview");
    return app.Run();
  } catch (const std::exception& e) {
    Engine::Log::Error(std::string("the story preview cannot start: ") + e.what());
    return 1;
  }
}
