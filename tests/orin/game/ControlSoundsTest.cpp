// The controls of the real game, from its start-up scene: each one's effect is played by its
// own action (the pointer over a button, a click, a window opening and closing, the effect
// and voice sliders moving), with the game's own sound files.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/audio/AudioModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "orin/GameResources.h"
#include "orin/config/Config.h"
#include "orin/sound/InterfaceSounds.h"
#include "orin/sound/SoundObject.h"
#include "orin/screens/ConfigView.h"
#include "orin/screens/Title.h"
#include "support/PointerInput.h"
#include "support/TestApp.h"

namespace Orin {
namespace {

constexpr double Frame = 1.0 / 60;

using Testing::FindInScenes;

Engine::Vector2 CentreOf(Engine::GameObject& object) {
  auto corners = Engine::RectTransform::Of(object).GetWorldCorners();
  return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

// The clip's file name: "sfx/click" is the clip "click".
std::string ClipName(const char* name) {
  std::string path(name);
  return path.substr(path.find_last_of('/') + 1);
}

class ControlSoundsTest : public ::testing::Test {
 protected:
  ControlSoundsTest() {
    Files::Config::Instance().Save();  // a later start: the settings do not open by themselves
    app.Restart();
    pointer.emplace(*app);
    Engine::RegisterImageLoaders(app->resources());
    Engine::AudioModule::Install(*app, {.preloadAudioData = GameResources::PreloadsAudioData});
    GameResources::Register(*app);
    app->Start(GameResources::FirstScene());
    EXPECT_TRUE(app->RunUntil([this] { return FindInScenes<Title>(*app) != nullptr; }, 300, Frame));
    app->RunFor(1.0, Frame);  // past the title's fade-in
  }
  // Whether a sound object anywhere started that clip within the last frames.
  static bool JustStarted(const char* name) {
    for (SoundObject* object : SoundObject::enabledInstances())
      if (object->Clip() && object->Clip()->name() == ClipName(name) && object->ElapsedTime() < 0.05f) return true;
    return false;
  }
  Engine::GameObject* Find(const std::string& name) {
    for (int i = 0; i < app->scenes().sceneCount(); ++i)
      for (Engine::GameObject* root : app->scenes().GetSceneAt(i)->GetRootObjects())
        if (Engine::GameObject* found = root->Find(name)) return found;
    return nullptr;
  }

  Testing::TestApp app;
  std::optional<Testing::PointerInput> pointer;  // of the restarted app
};

TEST_F(ControlSoundsTest, EachControlPlaysItsEffectWhenUsed) {
  ASSERT_TRUE(Find("Menu/ConfigButton"));
  auto slider = [this](const char* name) {
    Engine::GameObject* object = Find(std::string("Window/") + name);
    return object ? object->GetComponent<Engine::Slider>() : nullptr;
  };
  const struct {
    const char* what;
    std::function<void()> act;
    const char* effect;
  } cases[] = {
      {"the pointer comes over a button", [&] { pointer->Move(CentreOf(*Find("Menu/ConfigButton"))); },
       InterfaceSounds::Hover},
      {"a button is clicked", [&] { pointer->Click(CentreOf(*Find("Menu/ConfigButton"))); }, InterfaceSounds::Click},
      {"its window opens", [] {}, InterfaceSounds::WindowOpen},
      {"the effect slider moves", [&] { slider("SoundSlider")->SetValue(40); }, InterfaceSounds::SoundPreview},
      {"the voice slider moves", [&] { slider("VoiceSlider")->SetValue(40); }, InterfaceSounds::VoicePreview},
      {"the window closes", [&] { FindInScenes<ConfigView>(*app)->OnClickedCloseButton(); },
       InterfaceSounds::WindowClose},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.effect != InterfaceSounds::WindowOpen) {  // the click's window opens with it
      app->RunFor(1.0, Frame);                      // everything before has died away
      ASSERT_FALSE(JustStarted(c.effect));
    }
    c.act();
    app->Step(Frame);
    EXPECT_TRUE(JustStarted(c.effect)) << ClipName(c.effect) << " was not played";
  }
}

// Sweeping the pointer along the title's menu ticks once or twice, not once a button.
TEST_F(ControlSoundsTest, SweepingOverARowOfButtonsDoesNotRattle) {
  int ticks = 0;
  for (const char* name : {"Menu/RememberButton", "Menu/AlbumButton", "Menu/ConfigButton", "Menu/HowToPlayButton"}) {
    pointer->Move(CentreOf(*Find(name)));
    app->Step(0.03);
    ticks += JustStarted(InterfaceSounds::Hover) ? 1 : 0;
    app->Step(0.03);
  }
  EXPECT_GE(ticks, 1);
  EXPECT_LE(ticks, 2) << "four buttons crossed in a quarter of a second";
}

}  // namespace
}  // namespace Orin
