#include <gtest/gtest.h>

#include <vector>

#include "StoryWindowFixture.h"
#include "engine/base/Object.h"
#include "orin/novels/FadeIn.h"
#include "orin/novels/FadeOut.h"
#include "orin/novels/Flash.h"
#include "orin/novels/FlashSingle.h"
#include "orin/novels/Wait.h"
#include "orin/sound/InterfaceSounds.h"
#include "orin/sound/SoundManager.h"

namespace {

using namespace Orin::Novels;
using StoryTesting::StoryWindowTest;

constexpr double kFrame = 1.0 / 60;

using TimedCommands = StoryWindowTest;

TEST_F(TimedCommands, FlashBlocksInputThroughTwoFlickersAndAPauseThenClearsWhileTheStoryGoesOn) {
  Flash flash;
  const double start = Now();
  Engine::Task<> task = flash.Execute(MakeContext());
  EXPECT_TRUE(Blocked());

  // Every frame until the command ends: input stays blocked, and the white comes up three
  // times (two flickers and the last white).
  int whites = 0;
  bool wasOpaque = false;
  for (int frame = 0; frame < 120 && !task.IsCompleted(); ++frame) {
    EXPECT_TRUE(Blocked());
    app->Step(kFrame);
    bool opaque = white->Alpha() == 1;
    if (opaque && !wasOpaque) ++whites;
    wasOpaque = opaque;
  }
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_FALSE(task.IsFaulted());
  EXPECT_EQ(whites, 3);
  // Two 0.2 s flickers, the 0.3 s pause and a frame for each of the three whites.
  EXPECT_NEAR(Now() - start, 0.7 + 3 * kFrame, 2 * kFrame);
  EXPECT_FALSE(Blocked());

  // The last white clears over 0.7 s after the command has ended.
  EXPECT_EQ(white->Alpha(), 1);
  app->RunFor(0.35);
  EXPECT_NEAR(white->Alpha(), 0.5, 0.05);
  app->RunFor(0.4);
  EXPECT_EQ(white->Alpha(), 0);
  EXPECT_FALSE(white->gameObject().activeSelf());
}

TEST_F(TimedCommands, FlashSingleBlocksOnlyUntilTheWhiteIsUp) {
  FlashSingle flash;
  Engine::Task<> task = flash.Execute(MakeContext());
  EXPECT_TRUE(Blocked());
  ASSERT_TRUE(app->RunUntil([&] { return task.IsCompleted(); }, 5));
  EXPECT_FALSE(Blocked());
  EXPECT_EQ(white->Alpha(), 1);
  app->RunFor(0.15);
  EXPECT_NEAR(white->Alpha(), 0.5, 0.06);
  app->RunFor(0.2);
  EXPECT_EQ(white->Alpha(), 0);
}

TEST_F(TimedCommands, BothFlashesSoundTheFlashEffectAsTheWhiteComesUp) {
  auto clip = Engine::AudioClip::Create("flash", std::vector<float>(48000, 0.2f), 1, 48000);
  app->resources().Register<Engine::AudioClip>(Orin::InterfaceSounds::Flash, [clip] { return clip; });
  auto* manager = Orin::SoundManager::Build(*Engine::GameObject::CreateRoot(*app->scenes().GetActiveScene(), "Services"));
  std::shared_ptr<ICommand> flashes[] = {std::make_shared<Flash>(), std::make_shared<FlashSingle>()};
  for (const auto& flash : flashes) {
    manager->StopAll();
    app->Step(kFrame);
    Engine::Task<> task = flash->Execute(MakeContext());
    app->Step(kFrame);
    EXPECT_TRUE(manager->IsPlaying(clip));
    ASSERT_TRUE(app->RunUntil([&] { return task.IsCompleted(); }, 120));
    app->RunFor(1.0);
  }
}

TEST_F(TimedCommands, WaitBlocksInputForItsTruncatedDurationAndAtLeastUntilItsFirstPoll) {
  struct Case {
    float duration;
    double blockedAtLeast;
  };
  // Under a millisecond truncates to 0 ms, which still holds the blocker until the next frame.
  for (Case c : {Case{0.0005f, kFrame}, Case{0.25f, 0.25}, Case{0.0419f, 0.041}}) {
    SCOPED_TRACE(c.duration);
    Wait wait(c.duration);
    const double start = Now();
    Engine::Task<> task = wait.Execute(MakeContext());
    EXPECT_TRUE(Blocked());
    ASSERT_TRUE(app->RunUntil([&] { return task.IsCompleted(); }, 60));
    EXPECT_FALSE(Blocked());
    EXPECT_GE(Now() - start + 1e-6, c.blockedAtLeast);
    EXPECT_LT(Now() - start, c.blockedAtLeast + kFrame + 1e-6);
  }
}

TEST_F(TimedCommands, TheScreenFadesInUnderTheNextCommandsAndFadesOutBeforeTheStoryGoesOn) {
  fade->FadeOut(0).Forget();
  app->RunFrames(2);
  ASSERT_EQ(fade->Alpha(), 1);

  Engine::Task<> in = Orin::Novels::FadeIn().Execute(MakeContext());
  EXPECT_TRUE(in.IsCompleted());
  app->RunFor(0.25);
  EXPECT_NEAR(fade->Alpha(), 0.5, 0.05);
  app->RunFor(0.3);
  EXPECT_EQ(fade->Alpha(), 0);

  // The fade-out leaves input free: a click may land while the screen darkens.
  const double start = Now();
  Engine::Task<> out = Orin::Novels::FadeOut().Execute(MakeContext());
  EXPECT_FALSE(Blocked());
  ASSERT_TRUE(app->RunUntil([&] { return out.IsCompleted(); }, 90));
  EXPECT_NEAR(Now() - start, 1.0, 2 * kFrame);
  EXPECT_EQ(fade->Alpha(), 1);
}

TEST_F(TimedCommands, ClosingTheWindowMidFlashReleasesInputWithoutTouchingTheWindow) {
  // In the first flicker, in the second, in the pause.
  for (double closeAfter : {0.1, 0.3, 0.6}) {
    SCOPED_TRACE(closeAfter);
    if (!window) BuildWindow();
    Flash flash;
    Engine::Task<> task = flash.Execute(MakeContext());
    app->RunFor(closeAfter);
    ASSERT_FALSE(task.IsCompleted());
    Engine::Object::Destroy(window.Get());
    ASSERT_TRUE(app->RunUntil([&] { return task.IsCompleted(); }, 40));
    EXPECT_FALSE(task.IsFaulted());
    EXPECT_FALSE(Blocked());
  }
}

std::shared_ptr<ICommand> LongWait() { return std::make_shared<Wait>(1.0f); }
std::shared_ptr<ICommand> AFlash() { return std::make_shared<Flash>(); }

TEST_F(TimedCommands, ACommandBoundToItsWindowIsCancelledWithItAndReleasesInputAtOnce) {
  // The story window starts its commands bound to itself, so closing it mid-wait or
  // mid-flash takes the command back where it waits.
  for (auto make : {LongWait, AFlash}) {
    if (!window) BuildWindow();
    std::shared_ptr<ICommand> command = make();
    Engine::Task<> task = window->StartTask(command->Execute(MakeContext()));
    app->RunFor(0.1);
    ASSERT_TRUE(Blocked());
    Engine::Object::Destroy(window.Get());
    app->Step(kFrame);
    EXPECT_TRUE(task.IsCancelled());
    EXPECT_FALSE(Blocked());
  }
}

// A timed command whose wait fails (here every wait of the app is cancelled, as at shutdown)
// ends with that failure and lets go of the blocker on the way out.
struct FailingCommand {
  const char* name;
  std::shared_ptr<ICommand> (*make)();
  double failAfter;
};

struct TimedCommandFailure : StoryWindowTest, ::testing::WithParamInterface<FailingCommand> {};

TEST_P(TimedCommandFailure, ReleasesInput) {
  std::shared_ptr<ICommand> command = GetParam().make();
  Engine::Task<> task = command->Execute(MakeContext());
  app->RunFor(GetParam().failAfter);
  ASSERT_TRUE(Blocked());
  app->scheduler().CancelAll();
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_TRUE(task.IsFaulted());
  EXPECT_FALSE(Blocked());
}

INSTANTIATE_TEST_SUITE_P(TimedCommands, TimedCommandFailure,
                         ::testing::Values(FailingCommand{"Wait", LongWait, 0.5},
                                           FailingCommand{"FlashInAFlicker", AFlash, 0.1},
                                           FailingCommand{"FlashInThePause", AFlash, 0.6}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
