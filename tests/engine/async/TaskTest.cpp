/*
 * Tests tasks by themselves: the eager start, delays, exceptions, completion sources, worker hops,
 * joined waits and shutdown. Each test drives a TestApp by hand, so time moves only when it steps
 * a frame, and expected results can be given as exact frame numbers. Small coroutines write what
 * they saw into locals of the test, which therefore have to outlive them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "engine/async/Awaitables.h"
#include "engine/async/CompletionSource.h"
#include "engine/async/Task.h"
#include "engine/async/WhenAll.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "support/TestApp.h"

using namespace Engine;

namespace {

Task<int> Immediate() { co_return 7; }

// Reports the frame in which the delay ended, so a caller can compare it with the expected one.
Task<int> AfterDelay(int ms, DelayType type, int* frameSeen) {
  co_await Delay(ms, type);
  *frameSeen = static_cast<int>(App::Current().clock().frameCount());
  co_return ms;
}

TEST(Tasks, StartEagerlyAndFinishInlineWhenNothingWaits) {
  Testing::TestApp app;
  auto t = Immediate();
  EXPECT_TRUE(t.IsCompleted());
  EXPECT_EQ(t.Result(), 7);
}

// Frame k of a 20 ms manual clock is at k * 20 ms; a delay resumes in the first frame whose
// clock has moved by at least its whole milliseconds, and never in the frame it was made.
TEST(Tasks, DelaysCountWholeMillisecondsOnTheirClock) {
  struct Case {
    int ms;
    DelayType type;
    float timeScale;
    int expectedFrame;  // -1: not within 20 frames
  };
  // With 20 ms frames, 21 ms is not reached at 20 and so ends in frame 2. At half speed a frame
  // counts 10 ms, so 100 ms takes 10 frames. At scale 0 the game clock stands still and the delay
  // never ends, while a realtime one still ends in frame 5.
  const Case cases[] = {
      {0, DelayType::DeltaTime, 1, 1},   {20, DelayType::DeltaTime, 1, 1},   {21, DelayType::DeltaTime, 1, 2},
      {100, DelayType::DeltaTime, 1, 5}, {100, DelayType::DeltaTime, 0.5f, 10}, {100, DelayType::DeltaTime, 0, -1},
      {100, DelayType::Realtime, 0, 5},  {0, DelayType::Realtime, 1, 1},
  };
  for (const auto& c : cases) {
    Testing::TestApp app;
    app->clock().SetTimeScale(c.timeScale);
    int seen = -1;
    auto t = AfterDelay(c.ms, c.type, &seen);
    EXPECT_FALSE(t.IsCompleted()) << "a delay never resumes inline";
    // The cap of 20 frames ends the case whose clock stands still; seen then keeps its -1.
    for (int i = 0; i < 20 && !t.IsCompleted(); ++i) app->Step(0.02);
    EXPECT_EQ(seen, c.expectedFrame) << c.ms << " ms, scale " << c.timeScale;
  }
}

TEST(Tasks, DelaySecondsTruncatesToWholeMilliseconds) {
  Testing::TestApp app;
  int seen = -1;
  // 0.0299 s is 29 ms: the frame at 30 ms (manual clock of 1 ms frames) is the 29th.
  auto tBody = [&]() -> Task<> {
    co_await DelaySeconds(0.0299f);
    seen = static_cast<int>(App::Current().clock().frameCount());
  };
  // The lambda is kept in a named local because the coroutine reaches its captures through it
  // after each wait.
  auto t = tBody();
  app->RunFrames(40, 0.001);
  EXPECT_EQ(seen, 29);
}

TEST(Tasks, ExceptionsTravelToTheAwaiterAndForgottenOnesAreLogged) {
  Testing::TestApp app;
  LogCapture log;
  auto failing = []() -> Task<int> {
    // Waits first, so the exception is thrown in a later frame and not inside the call that starts
    // the task.
    co_await Yield();
    throw std::runtime_error("boom");
  };
  auto outerBody = [&]() -> Task<std::string> {
    try {
      co_await failing();
    } catch (const std::runtime_error& e) {
      co_return std::string("caught ") + e.what();
    }
    co_return "nothing";
  };
  auto outer = outerBody();
  app->Step(0.02);
  ASSERT_TRUE(outer.IsCompleted());
  EXPECT_EQ(outer.Result(), "caught boom");
  EXPECT_TRUE(log.Texts().empty()) << "an observed exception is not logged";

  // Nobody awaits this one, so its exception can only surface in the log.
  failing().Forget();
  app->Step(0.02);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].text, "boom");
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Exception);
}

TEST(Tasks, CompletionSourceFirstResultWins) {
  Testing::TestApp app;
  CompletionSource<int> source;
  auto a = source.Task();
  // Awaits a copy of the source, which shares its state, and adds 1 to tell its result from the
  // plain task's.
  auto b = [](CompletionSource<int> s) -> Task<int> { co_return co_await s + 1; }(source);
  EXPECT_FALSE(a.IsCompleted());
  EXPECT_TRUE(source.TrySetResult(1));
  // Later results and exceptions are turned down, and the tasks keep the first value.
  EXPECT_FALSE(source.TrySetResult(2));
  EXPECT_FALSE(source.TrySetException(std::make_exception_ptr(std::runtime_error("late"))));
  EXPECT_EQ(a.Result(), 1);
  EXPECT_EQ(b.Result(), 2);
  EXPECT_EQ(source.Task().Result(), 1) << "a source that has finished gives finished tasks";

  CompletionSource<> failed;
  auto f = failed.Task();
  EXPECT_TRUE(failed.TrySetException(std::make_exception_ptr(std::runtime_error("first"))));
  EXPECT_FALSE(failed.TrySetResult());
  EXPECT_THROW(f.Result(), std::runtime_error);
}

TEST(Tasks, WorkerHopRunsOffTheMainThreadAndComesBackInTheChosenPhase) {
  Testing::TestApp app;
  std::thread::id main = std::this_thread::get_id(), worker{}, back{};
  bool inLate = false;
  // The flag is true from the components' LateUpdate until their next Update, so a resumed task
  // can read which side of LateUpdate it is on.
  struct Watch : Component {
    bool* late;
    explicit Watch(bool* l) : late(l) {}
    void LateUpdate() override { *late = true; }
    void Update() override { *late = false; }
  };
  Scene& scene = app.LoadEmptyScene();
  GameObject::CreateRoot(scene, "w")->AddComponent<Watch>(&inLate);
  bool lateSeenAtResume = false;
  auto tBody = [&]() -> Task<int> {
    co_await SwitchToThreadPool();
    // Written on the worker and read by the test only after the task has completed.
    worker = std::this_thread::get_id();
    int sum = 0;
    for (int i = 1; i <= 100; ++i) sum += i;
    co_await SwitchToMainThread(Phase::LateUpdate);
    back = std::this_thread::get_id();
    lateSeenAtResume = inLate;
    co_return sum;
  };
  auto t = tBody();
  ASSERT_TRUE(app->RunUntil([&] { return t.IsCompleted(); }, 1000));
  EXPECT_EQ(t.Result(), 5050);
  EXPECT_NE(worker, main);
  EXPECT_EQ(back, main);
  EXPECT_TRUE(lateSeenAtResume) << "resumed after the components' LateUpdate";
}

TEST(Tasks, WhenAllWaitsForEveryTaskAndWaitUntilPolls) {
  Testing::TestApp app;
  bool flag = false;
  std::vector<Task<int>> tasks;
  int f1 = 0, f2 = 0;
  tasks.push_back(AfterDelay(40, DelayType::DeltaTime, &f1));
  tasks.push_back(AfterDelay(80, DelayType::DeltaTime, &f2));
  auto all = WhenAll(std::move(tasks));
  auto untilBody = [&]() -> Task<> { co_await WaitUntil([&] { return flag; }); };
  auto until = untilBody();
  // Three frames are 60 ms: the 40 ms task is done, the 80 ms one is not. The fourth frame reaches
  // 80.
  app->RunFrames(3, 0.02);
  EXPECT_FALSE(all.IsCompleted());
  app->RunFrames(1, 0.02);
  ASSERT_TRUE(all.IsCompleted());
  // Results come in the order in which the tasks were given.
  EXPECT_EQ(all.Result(), (std::vector<int>{40, 80}));
  EXPECT_FALSE(until.IsCompleted());
  flag = true;
  app->Step(0.02);
  EXPECT_TRUE(until.IsCompleted());
}

TEST(Tasks, WaitingTasksAreCancelledAtShutdownWithoutLeaks) {
  // Declared outside the app's block so that it also catches what is logged during shutdown.
  LogCapture log;
  std::atomic<int> cancelled = 0;
  {
    Testing::TestApp app;
    for (int i = 0; i < 3; ++i) {
      [](std::atomic<int>* c) -> Task<> {
        try {
          co_await Delay(100000);
        } catch (const OperationCanceledException&) {
          // Counts the cancellation and passes it on, so that the task itself still ends as
          // cancelled.
          ++*c;
          throw;
        }
      }(&cancelled)
                                   .Forget();
    }
    CompletionSource<int> never;
    [](CompletionSource<int> s) -> Task<> { co_await s; }(never).Forget();
    app->Step(0.02);
  }
  // Only the three delays count themselves. The task on the completion source has no handler and
  // is there to be cancelled along with them.
  EXPECT_EQ(cancelled, 3);
  EXPECT_TRUE(log.Texts().empty()) << "cancellation is not an error to report";
}

}  // namespace
