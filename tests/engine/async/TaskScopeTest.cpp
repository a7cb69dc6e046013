/*
 * Checks what becomes of coroutine tasks when the object or scene they were started on goes, and
 * how a task's result reaches one or several awaiters. Handles held as coroutine locals count
 * themselves in and out, so a count back at zero shows that those locals were destroyed, and flags
 * set after a wait show whether the code went on. Nothing moves by itself: the tests drive a
 * TestApp with Step, RunFrames, RunFor or RunUntil, and let it run on after Destroy before they
 * check.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/async/Awaitables.h"
#include "engine/async/CompletionSource.h"
#include "engine/async/Task.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "support/TestApp.h"

using namespace Engine;

namespace {

// Stands for an input blocker or a subscription: released when its frame goes.
struct Handle {
  // The counter belongs to the test and has to outlive the coroutine frame that holds the handle.
  int* live;
  explicit Handle(int* l) : live(l) { ++*live; }
  // A copy would count down without having counted up, so a live count could reach zero while a
  // frame still waits.
  Handle(const Handle&) = delete;
  ~Handle() { --*live; }
};

struct Probe {
  int live = 0;       // handles held by waiting frames
  bool resumed = false;  // code after the wait ran
  std::string seen;   // what the awaiter of the bound task saw
};

class Owner : public Component {};

// The awaiter outside the owner: tells what it got.
Task<> Watch(Task<int> bound, Probe* probe) {
  try {
    int v = co_await std::move(bound);
    probe->seen = "value " + std::to_string(v);
  } catch (const TaskCancelled&) {
    // Caught ahead of std::exception, so a cancellation is recorded as this fixed word and not as
    // the exception's message.
    probe->seen = "cancelled";
  } catch (const std::exception& e) {
    probe->seen = e.what();
  }
}

using Wait = std::function<Task<>()>;

Task<> Inner(Probe* probe, Wait wait) {
  Handle h(&probe->live);
  co_await wait();
  probe->resumed = true;
}

Task<int> Outer(Probe* probe, Wait wait) {
  Handle h(&probe->live);
  // Outer and Inner each hold a handle, so cancelling has to unwind the whole chain of frames and
  // not just the innermost one.
  co_await Inner(probe, wait);  // the wait sits one task down
  probe->resumed = true;
  co_return 1;
}

TEST(TaskScope, DestroyingTheOwnerMidWaitReleasesItsFramesAndTellsTheAwaiter) {
  // Left open until the loop is over, so only cancellation can end the two cases that wait on it.
  CompletionSource<> never;
  struct Case {
    const char* name;
    Wait wait;
  };
  // Each waiting coroutine is a lambda without captures, called on the spot with its data as
  // parameters. Parameters are copied into the coroutine frame, while captures would stay in the
  // closure, which is gone before the wait ends.
  const Case cases[] = {
      {"delay", [] { return [](int ms) -> Task<> { co_await Delay(ms); }(10000); }},
      {"late update", [] { return []() -> Task<> { for (;;) co_await Yield(Phase::LateUpdate); }(); }},
      {"condition", [] { return []() -> Task<> { co_await WaitUntil([] { return false; }); }(); }},
      {"completion source", [&] { return [](CompletionSource<> s) -> Task<> { co_await s; }(never); }},
      {"completion source in a phase",
       [&] { return [](CompletionSource<> s) -> Task<> { co_await s.On(Phase::EndOfFrame); }(never); }},
  };
  for (const auto& c : cases) {
    Testing::TestApp app;
    app.LoadEmptyScene();
    // Waits the app has of its own are counted first, so the last check compares with this number
    // and not with zero.
    const std::size_t idle = app->scheduler().waitingCount();
    auto* object = GameObject::CreateRoot(*app->scenes().GetActiveScene(), "owner");
    auto* owner = object->AddComponent<Owner>();
    Probe probe;
    Watch(owner->StartTask(Outer(&probe, c.wait)), &probe).Forget();
    app->RunFrames(3);
    // One handle from Outer and one from Inner: both frames are suspended before the owner goes,
    // otherwise the case would prove nothing.
    ASSERT_EQ(probe.live, 2) << c.name;

    Object::Destroy(object);
    app->Step(1.0 / 60);
    EXPECT_EQ(probe.live, 0) << c.name << ": every frame's handle is released";
    // Watch is not bound to the owner, so it outlives it; this further step gives it time to
    // resume and record what it got.
    app->Step(1.0 / 60);
    EXPECT_FALSE(probe.resumed) << c.name;
    EXPECT_EQ(probe.seen, "cancelled") << c.name;
    EXPECT_EQ(app->scheduler().waitingCount(), idle) << c.name << ": no wait is left behind";
  }
  EXPECT_TRUE(never.TrySetResult()) << "a source whose awaiters were cancelled completes safely";
}

TEST(TaskScope, AKeptTaskReadsCancelledAndAFinishedOneIsLeftAlone) {
  Testing::TestApp app;
  app.LoadEmptyScene();
  auto* object = GameObject::CreateRoot(*app->scenes().GetActiveScene(), "owner");
  auto* owner = object->AddComponent<Owner>();
  Probe probe;
  Task<int> waiting = owner->StartTask(Outer(&probe, [] { return [](int ms) -> Task<> { co_await Delay(ms); }(1000); }));
  // The body has no wait, so the task is already over when the owner is destroyed, and its 4 stays
  // readable.
  Task<int> finished = owner->StartTask([]() -> Task<int> { co_return 4; }());
  Object::Destroy(object);
  app->Step(1.0 / 60);
  EXPECT_TRUE(waiting.IsCompleted());
  EXPECT_TRUE(waiting.IsCancelled());
  EXPECT_THROW(waiting.Result(), TaskCancelled);
  EXPECT_EQ(finished.Result(), 4);
  EXPECT_EQ(probe.live, 0);
}

TEST(TaskScope, UnloadingASceneCancelsItsTasksAndItsObjectsTasks) {
  Testing::TestApp app;
  Probe sceneProbe, objectProbe;
  app->scenes().Register("Stage", [](Scene&) {});
  app->scenes().Register("Next", [](Scene&) {});
  Scene* stage = app->scenes().LoadScene("Stage");
  auto forever = [] { return [](int ms) -> Task<> { co_await Delay(ms); }(100000); };
  stage->StartTask(Outer(&sceneProbe, forever)).Forget();
  GameObject::CreateRoot(*stage, "object")->StartTask(Outer(&objectProbe, forever)).Forget();
  app->RunFrames(2);
  // Two tasks with two frames each: one task bound to the scene itself, the other to an object in
  // it.
  ASSERT_EQ(sceneProbe.live + objectProbe.live, 4);

  app->scenes().LoadScene("Next");  // alone: Stage goes
  // No step comes between the load and these checks: the frames bound to the old scene are
  // released before LoadScene returns.
  EXPECT_EQ(sceneProbe.live, 0);
  EXPECT_EQ(objectProbe.live, 0);
  app->RunFrames(2);
  EXPECT_FALSE(sceneProbe.resumed || objectProbe.resumed);
}

TEST(TaskScope, ATaskAwaitedByACancelledOneLivesOnWithItsOwnOwner) {
  Testing::TestApp app;
  Scene& scene = app.LoadEmptyScene();
  auto* keeper = GameObject::CreateRoot(scene, "keeper");
  auto* doomed = GameObject::CreateRoot(scene, "doomed");
  Probe probe;
  bool kept = false;
  Task<int> shared = keeper->StartTask([](bool* done) -> Task<int> {
    co_await Delay(100);
    *done = true;
    co_return 2;
  }(&kept));
  // The shared task is awaited by reference, so the cancelled awaiter does not own it and cannot
  // take it along.
  doomed->StartTask([](Task<int>& t, Probe* p) -> Task<> {
    Handle h(&p->live);
    co_await t;
    p->resumed = true;
  }(shared, &probe)).Forget();
  app->Step(1.0 / 60);
  Object::Destroy(doomed);
  // 0.2 s is past the 100 ms delay, so the shared task ends after its awaiter has gone. It must no
  // longer know that awaiter, or it would resume a destroyed frame.
  app->RunFor(0.2);
  EXPECT_EQ(probe.live, 0);
  EXPECT_FALSE(probe.resumed);
  EXPECT_TRUE(kept);
  EXPECT_EQ(shared.Result(), 2);
}

// A bound task that is not waiting on the main thread when its owner goes cannot be taken
// back there: it is told at its next wait on the main thread.
TEST(TaskScope, ATaskRunningOrOnAWorkerStopsAtItsNextWaitOnTheMainThread) {
  Testing::TestApp app;
  Scene& scene = app.LoadEmptyScene();
  {
    auto* object = GameObject::CreateRoot(scene, "worker owner");
    Probe probe;
    std::atomic<bool> release{false};
    Task<int> t = object->StartTask([](Probe* p, std::atomic<bool>* go) -> Task<int> {
      Handle h(&p->live);
      // From here the task spins on a worker until the flag is set, so it is certain to be off the
      // main thread when its owner is destroyed.
      co_await SwitchToThreadPool();
      while (!go->load()) std::this_thread::yield();
      // The cancellation is met at this wait: the handle is released by unwinding, and the line
      // below does not run.
      co_await SwitchToMainThread();
      p->resumed = true;
      co_return 1;
    }(&probe, &release));
    Object::Destroy(object);
    app->Step(1.0 / 60);
    // The flag is still false, so the worker is still inside its loop, and losing the owner must
    // not mark the task as ended.
    EXPECT_FALSE(t.IsCompleted());
    release = true;
    EXPECT_TRUE(app->RunUntil([&] { return t.IsCompleted(); }, 100));
    EXPECT_THROW(t.Result(), TaskCancelled);
    EXPECT_FALSE(probe.resumed);
    EXPECT_EQ(probe.live, 0);
  }
  {
    // It unloads its own scene while it runs.
    app->scenes().Register("Other", [](Scene&) {});
    Probe probe;
    Task<> t = scene.StartTask([](Probe* p) -> Task<> {
      Handle h(&p->live);
      co_await Yield();
      // The scene that owns this task goes while the task is running, so the frame has to survive
      // the call; it ends at the Yield that follows.
      App::Current().scenes().LoadScene("Other");
      co_await Yield();
      p->resumed = true;
    }(&probe));
    app->RunFrames(2);
    EXPECT_THROW(t.Result(), TaskCancelled);
    EXPECT_FALSE(probe.resumed);
    EXPECT_EQ(probe.live, 0);
  }
}

TEST(Tasks, AFinishedTaskAwaitedTwiceGivesItsValueTwiceAndAnRvalueAwaitTakesIt) {
  Testing::TestApp app;
  Task<std::string> t = [](int ms) -> Task<std::string> {
    co_await Delay(ms);
    co_return std::string("card");
  }(10);
  std::string log;
  auto reader = [](Task<std::string>& task, std::string* out) -> Task<> {
    *out += co_await task;  // waits for it to finish
    *out += "," + co_await task;  // finished: copies again
    *out += "," + co_await std::move(task);  // moves the value out
    // The value was moved out by the await before, so another one throws logic_error and does not
    // hand back an empty string.
    try {
      *out += co_await task;
    } catch (const std::logic_error&) {
      *out += ",taken";
    }
  }(t, &log);
  app->RunFor(0.1);
  EXPECT_TRUE(reader.IsCompleted());
  EXPECT_EQ(log, "card,card,card,taken");
  EXPECT_THROW(t.Result(), std::logic_error);
}

// What each awaiter of a shared task got, in the order they were told.
Task<> Read(Task<int>* shared, std::string* out, std::string tag) {
  try {
    // Awaited as an lvalue, so each reader copies the result and leaves it in the task for the
    // next one.
    int v = co_await *shared;
    *out += tag + "=" + std::to_string(v) + " ";
  } catch (const TaskCancelled&) {
    *out += tag + "=cancelled ";
  } catch (const std::exception& e) {
    *out += tag + "=" + e.what() + " ";
  }
}

// The source is taken by value, but copies share one state: completing the test's own source ends
// the wait in this frame.
Task<int> Produce(CompletionSource<int> source, int* live) {
  Handle h(live);
  co_return co_await source;
}

TEST(Tasks, ARunningTaskAwaitedBySeveralTellsEachOfThemHowItEnded) {
  struct Case {
    const char* name;
    std::function<void(CompletionSource<int>&, GameObject*)> end;
    const char* seen;
  };
  const Case cases[] = {
      {"value", [](CompletionSource<int>& s, GameObject*) { s.TrySetResult(5); }, "a=5 b=5 c=5 "},
      {"exception",
       [](CompletionSource<int>& s, GameObject*) { s.TrySetException(std::make_exception_ptr(std::runtime_error("boom"))); },
       "a=boom b=boom c=boom "},
      {"cancelled with its owner", [](CompletionSource<int>&, GameObject* owner) { Object::Destroy(owner); },
       "a=cancelled b=cancelled c=cancelled "},
      {"value from a worker",
       [](CompletionSource<int>& s, GameObject*) { std::thread([&] { s.TrySetResult(6); }).join(); }, "a=6 b=6 c=6 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Testing::TestApp app;
    app.LoadEmptyScene();
    auto* object = GameObject::CreateRoot(*app->scenes().GetActiveScene(), "owner");
    CompletionSource<int> source;
    int live = 0;
    Task<int> shared = object->AddComponent<Owner>()->StartTask(Produce(source, &live));
    std::string seen;
    // Each reader appends its tag when it is told, so the expected strings also fix the order:
    // first to wait, first told.
    Task<> readers[] = {Read(&shared, &seen, "a"), Read(&shared, &seen, "b"), Read(&shared, &seen, "c")};
    app->RunFrames(2);
    EXPECT_EQ(seen, "") << "nobody goes on before the task ends";
    c.end(source, object);
    // Waiting for the last reader is enough, since the others are told before it. A result set on
    // a worker reaches the readers only once the app runs, and the bound turns a lost reader into
    // a failure instead of a hang.
    EXPECT_TRUE(app->RunUntil([&] { return readers[2].IsCompleted(); }, 10));
    EXPECT_EQ(seen, c.seen);
    EXPECT_EQ(live, 0);
  }
}

TEST(Tasks, AnAwaiterThatGoesMeanwhileLeavesTheOthersWaiting) {
  Testing::TestApp app;
  app.LoadEmptyScene();
  CompletionSource<int> source;
  int live = 0;
  Task<int> shared = Produce(source, &live);
  std::string seen;
  auto* leaving = GameObject::CreateRoot(*app->scenes().GetActiveScene(), "leaving");
  Task<> first = Read(&shared, &seen, "a");
  leaving->AddComponent<Owner>()->StartTask(Read(&shared, &seen, "b")).Forget();
  Task<> last = Read(&shared, &seen, "c");
  app->Step(1.0 / 60);
  Object::Destroy(leaving);
  app->Step(1.0 / 60);
  source.TrySetResult(3);
  // No step is needed: completing the source on the main thread resumes the readers inside the
  // call. Reader b leaves no text at all, not even "b=cancelled", because its frame was destroyed
  // without being resumed.
  EXPECT_EQ(seen, "a=3 c=3 ");
  EXPECT_EQ(shared.Result(), 3);
}

// The frame of a task that nobody holds any more goes when it ends, once its awaiters have
// read the result; its locals' destructors show it.
TEST(Tasks, ATaskLetGoWhileAwaitedIsFreedWhenItEnds) {
  for (int awaiters : {1, 2}) {
    for (bool throws : {false, true}) {
      SCOPED_TRACE(std::to_string(awaiters) + (throws ? " awaiters, exception" : " awaiters, value"));
      Testing::TestApp app;
      CompletionSource<int> source;
      int live = 0;
      auto held = std::make_unique<Task<int>>(Produce(source, &live));
      std::string seen;
      std::vector<Task<>> readers;
      for (int i = 0; i < awaiters; ++i) readers.push_back(Read(held.get(), &seen, std::string(1, static_cast<char>('a' + i))));
      // The awaiters hold the task object by address; the frame must outlive its holder.
      Task<int> moved = std::move(*held);
      held.reset();
      // The readers were given the address of a Task that is now deleted, and this assignment
      // drops the last holder. From here only the wait under way keeps the frame alive.
      moved = Task<int>();
      EXPECT_EQ(live, 1) << "still running: its frame stays";
      if (throws) source.TrySetException(std::make_exception_ptr(std::runtime_error("late")));
      else source.TrySetResult(8);
      // Producer and readers have all run inside the completing call, so both the count and the
      // text can be checked without a step.
      EXPECT_EQ(live, 0) << "freed at its end";
      EXPECT_EQ(seen, awaiters == 1 ? (throws ? "a=late " : "a=8 ") : (throws ? "a=late b=late " : "a=8 b=8 "));
    }
  }
}

// Notes which phase ran last, so that a resumed coroutine can tell where in the frame it is. The
// pointer has to be set before the first frame, as both methods write through it.
class PhaseMarker : public Component {
 public:
  std::string* last = nullptr;

 protected:
  void Update() override { *last = "Update"; }
  void LateUpdate() override { *last = "LateUpdate"; }
};

TEST(Tasks, ACompletionSourceCompletedOnAWorkerResumesOnTheMainThreadInTheAskedPhase) {
  Testing::TestApp app;
  Scene& scene = app.LoadEmptyScene();
  std::string lastPhase;
  GameObject::CreateRoot(scene, "marker")->AddComponent<PhaseMarker>()->last = &lastPhase;
  struct Seen {
    bool main = false;
    std::string phase;
    int value = 0;
  };
  auto await = [](CompletionSource<int> s, std::optional<Phase> phase, Seen* seen, std::string* last) -> Task<> {
    // Without a phase the source is awaited directly, which the checks below expect to resume
    // after Update and before LateUpdate.
    seen->value = phase ? co_await s.On(*phase) : co_await s;
    seen->main = App::Current().IsMainThread();
    // Copied right after the wait, before a later phase can overwrite the marker's text.
    seen->phase = *last;
  };
  CompletionSource<int> source;
  Seen plain, late;
  await(source, std::nullopt, &plain, &lastPhase).Forget();
  await(source, Phase::LateUpdate, &late, &lastPhase).Forget();
  app->Step(1.0 / 60);
  std::thread worker([&] { source.TrySetResult(9); });
  worker.join();
  // The worker has been joined, so the source is already complete; the value stays 0 because the
  // awaiter resumes only when the main thread steps.
  EXPECT_EQ(plain.value, 0) << "nothing runs on the worker";
  app->Step(1.0 / 60);
  EXPECT_TRUE(plain.main);
  EXPECT_EQ(plain.phase, "Update");
  EXPECT_EQ(plain.value, 9);
  EXPECT_TRUE(late.main);
  EXPECT_EQ(late.phase, "LateUpdate");
  EXPECT_EQ(late.value, 9);
}

}  // namespace
