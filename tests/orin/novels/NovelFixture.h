/*
 * Boots a test application, registers the assets and scenes the story window needs, and drives
 * that window frame by frame on a manual clock. A test starts a script with Play, which opens the
 * window and keeps the task of its Show. Clicks, key presses and Run then move the story on, while
 * Text, Line, SliderValue and Closed read back where it stands.
 */
#pragma once
// The real story window, loaded by name beside the persistent scene, with the keys read from
// a fake source and the pointer injected at canvas coordinates.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/base/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "orin/common/Utf.h"
#include "orin/input/DefaultKeyAssign.h"
#include "orin/input/InputSetting.h"
#include "orin/input/KeyObserver.h"
#include "orin/novels/AdventureTalkSystem.h"
#include "orin/novels/Novel.h"
#include "orin/novels/Setting.h"
#include "orin/novels/TalkWindow.h"
#include "orin/sound/MixerManager.h"
#include "orin/ui/SystemScene.h"
#include "orin/ui/TopModal.h"
#include "orin/input/FakeInput.h"
#include "StoryFixture.h"
#include "support/PointerInput.h"
#include "support/TestApp.h"

namespace StoryTesting {

constexpr double Frame = 1.0 / 60;

// A script of plain lines, then nothing: the window closes on the click after the last.
class LinesScript : public Orin::Novels::Script {
 public:
  std::vector<std::string> lines;
  explicit LinesScript(std::vector<std::string> l) : lines(std::move(l)) {}

 protected:
  Orin::Generator<Orin::Novels::CommandPtr> Execute() const override {
    // The coroutine reads the lines through this between yields, so the script must outlive the
    // generator.
    for (const std::string& line : lines) co_yield Talk(Raw("ノエラ"), Raw(line), Engine::Color(1, 1, 1), nullptr, nullptr, false);
  }
};

struct NovelTest : ::testing::Test {
  // Declared first and so destroyed last, after the pointer, the window reference and the task
  // that depend on it.
  Testing::TestApp app;
  std::shared_ptr<Testing::FakeInput> keys = std::make_shared<Testing::FakeInput>();
  std::optional<Testing::PointerInput> pointer;
  Engine::Ref<Orin::Novel> novel;
  std::optional<Engine::Task<>> shown;

  NovelTest() {
    Engine::AudioModule::Install(*app);
    auto& resources = app->resources();
    resources.Register<Orin::MixerManager>("MixerManager", Orin::MixerManager::Create);
    resources.Register<Orin::InputSetting>("InputSetting", [] { return std::make_shared<Orin::InputSetting>(); });
    resources.Register<Orin::KeyAssign>(Orin::DefaultKeyAssignName, [] { return Orin::MakeDefaultKeyAssign(); });
    resources.RegisterTemplate(Orin::Novel::AssetName, Orin::Novel::BuildTemplate);
    app->scenes().Register("Scene", [](Engine::Scene&) {});
    Orin::SystemScene::Register(*app);
    app->Start("Scene");
    app->Step(Frame);
    // The observer shares this object with the fixture, so later changes to keys reach the
    // application.
    Orin::KeyObserver::Instance()->SetAppInput(keys);
    pointer.emplace(*app);
    // Halfway speed makes automatic mode wait Lerp(6, 0.5, 0.5) = 3.25 s on top of a line's own
    // length.
    Orin::Novels::Setting::normalizedAutoPlaySpeed = 0.5f;
  }
  ~NovelTest() override {
    // The setting is static and would otherwise carry over into the next test.
    Orin::Novels::Setting::normalizedAutoPlaySpeed = 0;
  }

  void Open() {
    Engine::Task<Engine::Ref<Orin::Novel>> opening = Orin::Novel::Instantiate();
    // Loading advances only as frames are stepped, so the task is polled here, for at most 10 s of
    // application time.
    ASSERT_TRUE(app->RunUntil([&] { return opening.IsCompleted(); }, 10, Frame));
    novel = opening.Result();
    ASSERT_TRUE(novel);
  }
  void Play(const Orin::Novels::Script& script, bool quitButton = false) {
    Open();
    // Kept, not awaited, so the test itself can step the clock; a second Play replaces the earlier
    // task.
    shown.emplace(novel->Show(script, quitButton));
  }

  // Also false before anything has been played.
  bool Closed() const { return shown && shown->IsCompleted(); }
  Orin::TalkWindow& Window() { return *novel->talkSystem->talkWindow; }
  // The line on screen, as typed so far.
  std::string Text() { return Window().messageLabel->text(); }
  int Line() { return Window().generation; }
  float SliderValue() { return novel->slider->value(); }

  void Run(double seconds) { app->RunFor(seconds, Frame); }
  // While a line types, this point hits the typing button and completes the line; afterwards the
  // same click reads on.
  void ClickScreen() { pointer->Click({960, 700}); }
  // Frames until the typing has ended and its button gone.
  void Typed() { ASSERT_TRUE(app->RunUntil([&] { return !novel || !novel->talkSystem->Typing(); }, 600, Frame)); Run(Frame); }

  // A tap: down in one frame, up in the next.
  void Press(Engine::KeyCode key) {
    Hold(key);
    Release(key);
  }
  void Hold(Engine::KeyCode key) {
    keys->Press(key);
    app->Step(Frame);
    // Called after the step, so the frame has already seen the press; the key stays held until
    // Release.
    keys->NextFrame();
  }
  void Release(Engine::KeyCode key) {
    keys->held.erase(key);
    keys->up.insert(key);
    app->Step(Frame);
    keys->NextFrame();
  }
};

}  // namespace StoryTesting
