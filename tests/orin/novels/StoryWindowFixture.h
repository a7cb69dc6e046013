/*
 * Builds a working story window for tests that execute commands. The constructor sets up what
 * outlives a window, namely audio, the blocker, the fade and the music manager, and then calls
 * BuildWindow for the parts a command acts on. MakeContext bundles the current parts for a
 * command, and tests then read the same parts to see its effect.
 */
#pragma once
// The parts a story window hands its commands, built in a test scene beside the input
// blocker and the screen fade.
#include <gtest/gtest.h>

#include "StoryFixture.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "orin/novels/Context.h"
#include "orin/sound/MusicManager.h"
#include "orin/sound/SoundPlayer.h"
#include "orin/ui/Fade.h"
#include "orin/ui/LocalFade.h"
#include "orin/ui/SystemScene.h"
#include "orin/ui/TopModal.h"
#include "support/TestApp.h"

namespace StoryTesting {

struct StoryWindowTest : ::testing::Test {
  // Declared first, so it exists before the constructor body uses it and is destroyed after the
  // other members.
  Testing::TestApp app;
  Engine::Ref<Orin::TopModal> modal;
  Engine::Ref<Orin::Fade> fade;
  Engine::Ref<Engine::GameObject> window;
  Engine::Ref<Engine::Image> talker, still, background;
  Engine::Ref<Orin::LocalFade> white;
  Engine::Ref<FakeTalkSystem> talkSystem;
  Engine::Ref<Orin::SoundPlayer> voices, sounds;
  Engine::Ref<Orin::MusicManager> music;
  std::shared_ptr<Engine::AudioMixer> mixer = Engine::AudioMixer::Create("Story");

  StoryWindowTest() {
    // Audio is installed before any source or sound player is created.
    Engine::AudioModule::Install(*app);
    Engine::Scene& scene = app.LoadEmptyScene();
    Engine::GameObject* system = Engine::GameObject::CreateRoot(scene, "System");
    modal = &Orin::TopModal::Build(Orin::SystemScene::AddOverlayCanvas(*system, "TopModal", 30000));
    fade = &Orin::Fade::Build(Orin::SystemScene::AddOverlayCanvas(*system, "Fade", 1000));
    // A bare manager: the game's own music store and mixers are not needed here.
    Engine::GameObject* musicObject = system->CreateChild("Music");
    // The source shares the manager's object, which is where the music test looks for it.
    musicObject->AddComponent<Engine::AudioSource>();
    music = musicObject->AddComponent<Orin::MusicManager>();
    BuildWindow();
  }

  // A fresh window (after a test has closed the last one).
  void BuildWindow() {
    // Relies on the scene loaded by the constructor. The members below are pointed at the new
    // parts; an earlier window is not destroyed here.
    Engine::GameObject* root = Engine::GameObject::CreateRoot(*app->scenes().GetActiveScene(), "Novel");
    root->AddComponent<Engine::Canvas>();
    Engine::RectTransform::Of(*root);
    window = root;
    background = root->CreateChild("Background")->AddComponent<Engine::Image>();
    still = root->CreateChild("Still")->AddComponent<Engine::Image>();
    talker = root->CreateChild("Talker")->AddComponent<Engine::Image>();
    Engine::GameObject* whiteObject = root->CreateChild("White");
    // The image is added before the fade that shares its object.
    whiteObject->AddComponent<Engine::Image>();
    white = whiteObject->AddComponent<Orin::LocalFade>();
    talkSystem = root->CreateChild("TalkSystem")->AddComponent<FakeTalkSystem>();
    auto group = mixer->FindMatchingGroups("Master").front();
    // Voices and sounds share a mixer group but have separate players, so each can be checked and
    // silenced separately.
    voices = root->CreateChild("Voices")->AddComponent<Orin::SoundPlayer>(Orin::SoundPlayer::ObjectTemplate(group));
    sounds = root->CreateChild("Sounds")->AddComponent<Orin::SoundPlayer>(Orin::SoundPlayer::ObjectTemplate(group));
    // Gives the new parts one frame before a test uses them.
    app->RunFrames(1);
  }

  // Reads the members at the time of the call, so make a new context after BuildWindow to reach
  // the new window.
  Orin::Novels::Context MakeContext() {
    return Orin::Novels::Context(talkSystem.Get(), talker, still, background, white, voices, sounds);
  }

  // The blocker lies outside the window, so this can still be asked once a window has closed.
  bool Blocked() const { return modal->IsShown(); }
  // Engine time, which tests move on by running frames.
  static double Now() { return Engine::Time::time(); }
};

}  // namespace StoryTesting
