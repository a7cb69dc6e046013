/*
 * Pins down when component callbacks run and how objects are created, activated, arranged and
 * destroyed. Probe components and phase-waiting coroutines append to one shared journal, and tests
 * compare it with the exact order expected. Some callbacks run inside the call that causes them,
 * while others need a frame, so tests step the app by hand and clear the journal to isolate what
 * comes next. The Hierarchy tests look at sibling order, transforms and component lookup, and the
 * last test covers shutdown with destructions still queued.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/async/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "support/TestApp.h"

using namespace Engine;

namespace {

// Shared by the probes and phase watchers below. It outlives a single test, so the fixture empties
// it before each one.
std::vector<std::string> journal;

// Records its callbacks under a tag, so that entries from several probes can be told apart in one
// sequence.
class Probe : public Component {
 public:
  explicit Probe(std::string tag) : tag_(std::move(tag)) {}
  int updates = 0;

 protected:
  void Awake() override { journal.push_back(tag_ + ".Awake"); }
  void OnEnable() override { journal.push_back(tag_ + ".OnEnable"); }
  void Start() override { journal.push_back(tag_ + ".Start"); }
  void Update() override {
    ++updates;
    journal.push_back(tag_ + ".Update");
  }
  void LateUpdate() override { journal.push_back(tag_ + ".LateUpdate"); }
  void FixedUpdate() override { journal.push_back(tag_ + ".FixedUpdate"); }
  void OnDisable() override { journal.push_back(tag_ + ".OnDisable"); }
  void OnDestroy() override { journal.push_back(tag_ + ".OnDestroy"); }

 private:
  std::string tag_;
};

// The tag is taken by value because the coroutine keeps its own copy while suspended. A reference
// could dangle by the time the phase comes.
Task<> PhaseWatcher(Phase phase, std::string tag) {
  co_await Yield(phase);
  journal.push_back(tag);
}

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { journal.clear(); }
  Testing::TestApp app;
};

TEST_F(LifecycleTest, OneFrameRunsThePhasesInOrder) {
  Scene& scene = app.LoadEmptyScene();
  GameObject::CreateRoot(scene, "a")->AddComponent<Probe>("a");
  app->clock().SetFixedDeltaTime(0.02f);
  // Gets the one-time Start entry out of the way, so that the journal of the next frame shows a
  // regular one.
  app->Step(0.02);  // start-up frame: Start, one fixed step
  journal.clear();
  PhaseWatcher(Phase::Initialization, "init").Forget();
  PhaseWatcher(Phase::FixedUpdate, "fixed").Forget();
  PhaseWatcher(Phase::Update, "update").Forget();
  PhaseWatcher(Phase::LateUpdate, "late").Forget();
  PhaseWatcher(Phase::AfterLateUpdate, "afterLate").Forget();
  PhaseWatcher(Phase::EndOfFrame, "end").Forget();
  app->Step(0.02);
  // Where a phase has a component callback, the coroutine waiting for that phase resumes after it:
  // a.Update comes before update.
  EXPECT_EQ(journal, (std::vector<std::string>{"init", "a.FixedUpdate", "fixed", "a.Update", "update", "a.LateUpdate",
                                               "late", "afterLate", "end"}));
}

TEST_F(LifecycleTest, FixedStepsFollowTheGameClock) {
  Scene& scene = app.LoadEmptyScene();
  auto* p = GameObject::CreateRoot(scene, "a")->AddComponent<Probe>("a");
  (void)p;
  app->clock().SetFixedDeltaTime(0.02f);
  app->Step(0.05);  // 2 fixed steps owed, 0.01 carried
  auto count = [] { return std::count(journal.begin(), journal.end(), std::string("a.FixedUpdate")); };
  EXPECT_EQ(count(), 2);
  // The 0.01 s carried over and this 0.01 s make up one more step of 0.02 s.
  app->Step(0.01);
  EXPECT_EQ(count(), 3);
  // At time scale 0 the 0.1 s below adds no game time, so no fixed step falls due.
  app->clock().SetTimeScale(0);
  app->Step(0.1);
  EXPECT_EQ(count(), 3);
}

TEST_F(LifecycleTest, ComponentOrderFromCreationToDestruction) {
  app->clock().SetFixedDeltaTime(10);  // no fixed steps in this test
  Scene& scene = app.LoadEmptyScene();
  GameObject* root = GameObject::CreateRoot(scene, "root");
  root->AddComponent<Probe>("r");
  // Awake and OnEnable have run by the time AddComponent returns, while Start waits for the next
  // frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  journal.clear();
  app->Step(1.0 / 60);
  EXPECT_EQ(journal, (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate"}));
  journal.clear();
  Object::Destroy(root);
  EXPECT_TRUE(journal.empty()) << "destruction waits for the end of the frame";
  app->Step(1.0 / 60);
  // The object is still updated in the frame that destroys it. OnDisable and OnDestroy follow
  // after LateUpdate.
  EXPECT_EQ(journal, (std::vector<std::string>{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
  Scene& scene = app.LoadEmptyScene();
  GameObject* root = GameObject::CreateRoot(scene, "root");
  // Must come before AddComponent, which would otherwise wake the probe at once.
  root->SetActive(false);
  auto* probe = root->AddComponent<Probe>("p");
  EXPECT_TRUE(journal.empty());
  app->Step(1.0 / 60);
  EXPECT_EQ(probe->updates, 0);
  root->SetActive(true);
  // Activation wakes the probe inside the call, without a frame in between.
  EXPECT_EQ(journal, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  app->Step(1.0 / 60);
  EXPECT_EQ(probe->updates, 1);
}

TEST_F(LifecycleTest, ComponentDisabledBeforeItsFirstFrameStartsOnceWhenEnabledAgain) {
  Scene& scene = app.LoadEmptyScene();
  auto* probe = GameObject::CreateRoot(scene, "p")->AddComponent<Probe>("p");
  probe->SetEnabled(false);
  // The probe is disabled during this frame and gets neither Start nor Update, so the two later
  // frames account for both updates.
  app->Step(1.0 / 60);
  probe->SetEnabled(true);
  app->Step(1.0 / 60);
  // Switching off and on after Start has run must not run it a second time.
  probe->SetEnabled(false);
  probe->SetEnabled(true);
  app->Step(1.0 / 60);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), std::string("p.Start")), 1);
  EXPECT_EQ(probe->updates, 2);
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtreeAndDestroyGoesChildrenFirst) {
  Scene& scene = app.LoadEmptyScene();
  GameObject* parent = GameObject::CreateRoot(scene, "parent");
  parent->AddComponent<Probe>("parent");
  GameObject* child = parent->CreateChild("child");
  child->AddComponent<Probe>("child");
  GameObject* off = parent->CreateChild("off");
  off->SetActive(false);
  off->AddComponent<Probe>("off");  // never wakes, so never gets OnDestroy
  journal.clear();

  parent->SetActive(false);
  // Runs inside SetActive, parent before child. The object that was already off adds no entry.
  EXPECT_EQ(journal, (std::vector<std::string>{"parent.OnDisable", "child.OnDisable"}));
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  journal.clear();

  Object::Destroy(parent);
  app->Step(1.0 / 60);
  // The frame also journals updates before the destruction, so just the last four entries are
  // compared. Disabling goes from parent to child, destroying from child to parent.
  std::vector<std::string> tail(journal.end() - 4, journal.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"parent.OnDisable", "child.OnDisable", "child.OnDestroy", "parent.OnDestroy"}));
}

TEST_F(LifecycleTest, RefReadsEmptyOnlyAfterTheDeferredDestruction) {
  Scene& scene = app.LoadEmptyScene();
  GameObject* go = GameObject::CreateRoot(scene, "go");
  Ref<Probe> probe = go->AddComponent<Probe>("p");
  Ref<GameObject> object = go;
  Ref<GameObject> child = go->CreateChild("child");
  Object::Destroy(go);
  Object::Destroy(go);  // twice is harmless
  // Destroy only queues the object, so references stay valid until the frame has run.
  EXPECT_TRUE(object);
  EXPECT_TRUE(probe);
  app->Step(1.0 / 60);
  EXPECT_FALSE(object);
  EXPECT_FALSE(probe);
  EXPECT_FALSE(child);
  EXPECT_EQ(probe.Get(), nullptr);
  // Get returns null for a destroyed target, whereas access through the arrow throws.
  EXPECT_THROW((void)probe->updates, std::logic_error);
  EXPECT_EQ(scene.rootCount(), 0);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
  Scene& scene = app.LoadEmptyScene();
  GameObject* go = GameObject::CreateRoot(scene, "go");
  Ref<Probe> a = go->AddComponent<Probe>("a");
  go->AddComponent<Probe>("b");
  journal.clear();
  Object::Destroy(a.Get());
  app->Step(1.0 / 60);
  EXPECT_FALSE(a);
  EXPECT_EQ(go->components().size(), 1u);
  // Last in the journal because destruction comes after the LateUpdate of the probe that stays.
  EXPECT_EQ(journal.back(), "a.OnDestroy");
}

TEST_F(LifecycleTest, InstantiatedTemplateWakesAfterTheWholeTreeIsBuilt) {
  Scene& scene = app.LoadEmptyScene();
  GameObject* parent = GameObject::CreateRoot(scene, "parent");
  // Starts at -1 so that an Awake that never ran cannot be mistaken for one that saw no children.
  int childrenSeenInAwake = -1;
  class Counter : public Component {
   public:
    explicit Counter(int* out) : out_(out) {}
    void Awake() override { *out_ = gameObject().childCount(); }
    int* out_;
  };
  GameObject* made = GameObject::Instantiate(
      [&](GameObject& root) {
        // Added before the children on purpose: waking here at once would count 0 instead of 2.
        root.AddComponent<Counter>(&childrenSeenInAwake);
        root.CreateChild("one");
        root.CreateChild("two");
      },
      parent, "window");
  EXPECT_EQ(childrenSeenInAwake, 2);
  EXPECT_EQ(made->parent(), parent);
  EXPECT_TRUE(made->activeInHierarchy());
}

TEST(Hierarchy, SiblingIndexAndWorldPosition) {
  Testing::TestApp app;
  Scene& scene = app.LoadEmptyScene();
  GameObject* root = GameObject::CreateRoot(scene, "root");
  root->transform().SetLocalPosition({100, 50, 0});
  root->transform().SetLocalScale({2, 2, 1});
  GameObject* a = root->CreateChild("a");
  GameObject* b = root->CreateChild("b");
  GameObject* c = root->CreateChild("c");
  // The order becomes c, a, b, which puts a at index 1. Moving b to the front then gives b, c, a.
  c->SetSiblingIndex(0);
  EXPECT_EQ(root->GetChild(0), c);
  EXPECT_EQ(a->GetSiblingIndex(), 1);
  b->transform().SetAsFirstSibling();
  EXPECT_EQ(root->GetChild(0), b);

  a->transform().SetLocalPosition({10, 10, 0});
  // Local position times the parent's scale plus the parent's position: 10 * 2 + 100 = 120 and 10
  // * 2 + 50 = 70.
  EXPECT_EQ(a->transform().position(), Vector3(120, 70, 0));
  a->transform().SetPosition({0, 0, 0});
  // The same sum solved backwards: (0 - 100) / 2 = -50 and (0 - 50) / 2 = -25.
  EXPECT_EQ(a->transform().localPosition(), Vector3(-50, -25, 0));

  a->SetParent(nullptr, true);  // to the top of the scene, world position kept
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(scene.GetRootObjects().back(), a);
  EXPECT_EQ(a->transform().position(), Vector3(0, 0, 0));
  // An object cannot be placed below its own child, as that would close a cycle.
  EXPECT_THROW(root->SetParent(root->GetChild(0)), std::invalid_argument);
}

TEST(Hierarchy, ComponentLookupsWalkSelfThenDescendantsInOrder) {
  Testing::TestApp app;
  Scene& scene = app.LoadEmptyScene();
  struct Marker : Component {
    explicit Marker(int v) : value(v) {}
    int value;
  };
  GameObject* root = GameObject::CreateRoot(scene, "root");
  GameObject* first = root->CreateChild("first");
  GameObject* deep = first->CreateChild("deep");
  GameObject* second = root->CreateChild("second");
  deep->AddComponent<Marker>(1);
  second->AddComponent<Marker>(2);
  // Hides deep as well, so the plain search finds 2. Passing true includes inactive objects, and
  // deep is then met before second because the walk goes down a branch before moving to the next
  // sibling.
  first->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Marker>()->value, 2);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(true)->value, 1);
  EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 2u);
  EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 1u);
  root->AddComponent<Marker>(0);
  EXPECT_EQ(root->GetComponentInChildren<Marker>()->value, 0);
  EXPECT_EQ(deep->GetComponentInParent<Marker>()->value, 1);
  // The upward search begins with the object itself. first has no Marker, so the one on root
  // answers.
  EXPECT_EQ(first->GetComponentInParent<Marker>()->value, 0);
}

}  // namespace

TEST(Teardown, AnObjectQueuedForDestructionMayGoWithItsSceneFirst) {
  // The app unloads its scenes before it flushes the queue: the queued objects are gone by
  // then, and the flush must not touch them.
  {
    Testing::TestApp app;
    Engine::Scene& scene = app.LoadEmptyScene();
    Engine::GameObject* doomed = Engine::GameObject::CreateRoot(scene, "Doomed");
    // The child is queued on its own and also belongs to the doomed parent, so its removal is due
    // by two routes. Leaving the block shuts the app down without a frame having run.
    Engine::Object::Destroy(doomed->CreateChild("Child"));
    Engine::Object::Destroy(doomed);
  }
  SUCCEED();
}
