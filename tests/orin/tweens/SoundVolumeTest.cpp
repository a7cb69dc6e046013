/*
 * Fades an audio source with a tween and reads the volume and the finish after hand-made steps.
 * The start volume is taken at the first update and not when the tween is built. A tween follows
 * the game object that owns the source: deactivating that object ends the fade normally, while
 * losing only the source is reported as a fault.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "orin/tweens/Tween.h"
#include "support/TestApp.h"

namespace {

using FinishType = Orin::Tweens::Task::FinishType;

TEST(SoundVolumeTween, FadesLinearlyFromTheVolumeAtTheFirstUpdate) {
  Testing::TestApp app;
  Engine::GameObject* object = Engine::GameObject::CreateRoot(app.LoadEmptyScene(), "Music");
  auto* source = object->AddComponent<Engine::AudioSource>();
  source->SetVolume(1);
  auto tween = Orin::Tween::SoundVolume(source, 0.4f, true)->To(0);
  Engine::Task<FinishType> finish = tween->FinishTask();
  source->SetVolume(0.8f);  // still before the first update: this is where it starts
  app->Step(0.1);
  // A quarter of the 0.4 s has passed, so a quarter of 0.8 is gone: 0.8 - 0.2 = 0.6.
  EXPECT_NEAR(source->volume(), 0.6f, 1e-5);
  app->RunFrames(3, 0.1);
  EXPECT_EQ(source->volume(), 0);
  ASSERT_TRUE(finish.IsCompleted());
  EXPECT_EQ(finish.Result(), FinishType::Completed);
}

TEST(SoundVolumeTween, TargetIsTheSourcesObjectAndAMissingSourceIsAnError) {
  Testing::TestApp app;
  Engine::Scene& scene = app.LoadEmptyScene();
  Engine::GameObject* object = Engine::GameObject::CreateRoot(scene, "Voice");
  auto* source = object->AddComponent<Engine::AudioSource>();
  auto disabled = Orin::Tween::SoundVolume(source, 1, true)->To(0);
  Engine::Task<FinishType> finish = disabled->FinishTask();
  // Deactivates the object, not the source, yet the tween on the source ends as DisabledTarget.
  object->SetActive(false);
  app->Step(0.1);
  ASSERT_TRUE(finish.IsCompleted());
  EXPECT_EQ(finish.Result(), FinishType::DisabledTarget);
  object->SetActive(true);

  // The object lives on without its source: the tween cannot do its job.
  auto orphan = Orin::Tween::SoundVolume(source, 1, true)->To(0);
  // Only the component goes. The object stays active, so neither DestroyedTarget nor
  // DisabledTarget describes this end.
  Engine::Object::Destroy(source);
  app->Step(0.1);
  Engine::LogCapture log;
  Engine::Task<FinishType> failed = orphan->FinishTask();
  app->Step(0.1);
  EXPECT_TRUE(failed.IsFaulted());
  // Reading the result of a faulted task throws the stored exception again.
  EXPECT_THROW(failed.Result(), std::logic_error);
}

}  // namespace
