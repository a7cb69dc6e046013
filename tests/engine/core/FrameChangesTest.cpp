// Structural changes asked for inside a frame: scene loads from any hook, the start batch,
// and children that reorder themselves while the hierarchy is walked.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/async/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "support/TestApp.h"

using namespace Engine;

namespace {

enum class Hook { Start, Update, LateUpdate, Continuation, OnDisable };

// Loads "Next" alone from the chosen hook, then writes to itself: a load that freed its
// caller there would be a use after free.
class Loader : public Component {
 public:
  Hook hook = Hook::Start;
  bool called = false;
  Scene* returned = reinterpret_cast<Scene*>(1);
  Ref<GameObject> watched;  // an object of this scene that must outlive the call
  bool watchedAliveAfterCall = false;

  void Load() {
    if (called) return;
    returned = App::Current().scenes().LoadScene("Next", LoadSceneMode::Single);
    called = true;
    watchedAliveAfterCall = static_cast<bool>(watched);
  }

 protected:
  void Start() override {
    if (hook == Hook::Start) Load();
    if (hook == Hook::Continuation) StartTask(LoadSoon()).Forget();
    if (hook == Hook::OnDisable) watched->SetActive(false);  // its OnDisable loads
  }
  void Update() override {
    if (hook == Hook::Update) Load();
  }
  void LateUpdate() override {
    if (hook == Hook::LateUpdate) Load();
  }

 private:
  Task<> LoadSoon() {
    co_await Yield(Phase::Update);
    Load();
  }
};

class LoadOnDisable : public Component {
 public:
  Ref<Loader> loader;

 protected:
  void OnDisable() override {
    if (loader) loader->Load();
  }
};

class Starter : public Component {
 public:
  int starts = 0;

 protected:
  void Start() override { ++starts; }
};

TEST(SceneLoadsInAFrame, WaitForTheEndOfTheFrameAndKeepThePersistentScene) {
  for (Hook hook : {Hook::Start, Hook::Update, Hook::LateUpdate, Hook::Continuation, Hook::OnDisable}) {
    SCOPED_TRACE(static_cast<int>(hook));
    Testing::TestApp app;
    auto& scenes = app->scenes();
    scenes.Register("System", [](Scene& s) {
      s.SetPersistent(true);
      GameObject::CreateRoot(s, "Services")->AddComponent<Starter>();
    });
    scenes.Register("Stage", [hook](Scene& s) {
      auto* loader = GameObject::CreateRoot(s, "Loader")->AddComponent<Loader>();
      loader->hook = hook;
      // Components still waiting for their Start behind the loader's, in the same batch.
      GameObject* waiting = GameObject::CreateRoot(s, "Waiting");
      for (int i = 0; i < 3; ++i) waiting->CreateChild("w" + std::to_string(i))->AddComponent<Starter>();
      waiting->AddComponent<LoadOnDisable>()->loader = loader;
      loader->watched = waiting;
    });
    scenes.Register("Next", [](Scene& s) { GameObject::CreateRoot(s, "Arrived"); });
    scenes.LoadScene("System", LoadSceneMode::Additive);
    Scene* stage = scenes.LoadScene("Stage");
    ASSERT_NE(stage, nullptr) << "between frames a load is done when the call returns";
    Ref<Loader> loader = stage->FindRoot("Loader")->GetComponent<Loader>();
    Ref<GameObject> services = scenes.GetSceneByName("System")->FindRoot("Services");
    std::vector<Ref<Starter>> waiting;
    for (Starter* s : stage->FindRoot("Waiting")->GetComponentsInChildren<Starter>()) waiting.emplace_back(s);

    for (int frame = 0; frame < 3 && !(loader && loader->called); ++frame) app->Step(1.0 / 60);
    ASSERT_FALSE(loader) << "the stage went at the end of the frame";
    ASSERT_NE(scenes.GetSceneByName("Next"), nullptr);
    EXPECT_EQ(scenes.GetActiveScene()->name(), "Next");
    EXPECT_EQ(scenes.GetSceneByName("Stage"), nullptr);
    EXPECT_TRUE(services) << "a single-scene load keeps the persistent scene";
    EXPECT_EQ(scenes.sceneCount(), 2);
    for (auto& w : waiting) EXPECT_FALSE(w);
  }
}

// What the loader saw at the call: no scene yet, its own scene still whole, and the Starts
// behind its own in the batch all ran before the stage went.
TEST(SceneLoadsInAFrame, TheCallReturnsNoSceneAndTheCallersSceneStaysUntilTheEnd) {
  Testing::TestApp app;
  auto& scenes = app->scenes();
  struct Seen {
    bool called = false, aliveAfterCall = false, nothingReturned = false;
    int startsBehind = 0;
  } seen;
  scenes.Register("Stage", [](Scene& s) {
    auto* loader = GameObject::CreateRoot(s, "Loader")->AddComponent<Loader>();
    GameObject* waiting = GameObject::CreateRoot(s, "Waiting");
    waiting->AddComponent<Starter>();
    loader->watched = waiting;
  });
  scenes.Register("Next", [](Scene&) {});
  Scene* stage = scenes.LoadScene("Stage");
  Loader* loader = stage->FindRoot("Loader")->GetComponent<Loader>();
  Starter* behind = stage->FindRoot("Waiting")->GetComponent<Starter>();
  scenes.sceneLoaded.AddListener([&](Scene* s, LoadSceneMode) {
    if (s->name() == "Next") {
      EXPECT_EQ(scenes.GetSceneByName("Stage"), nullptr);
    }
  });
  // Read in LateUpdate of the same frame: still there, and the load not yet made.
  [](Loader* l, Starter* b, Seen* out) -> Task<> {
    co_await Yield(Phase::LateUpdate);
    out->called = l->called;
    out->aliveAfterCall = l->watchedAliveAfterCall;
    out->nothingReturned = l->returned == nullptr;
    out->startsBehind = b->starts;
  }(loader, behind, &seen)
                                     .Forget();
  app->Step(1.0 / 60);
  EXPECT_TRUE(seen.called);
  EXPECT_TRUE(seen.aliveAfterCall);
  EXPECT_TRUE(seen.nothingReturned);
  EXPECT_EQ(seen.startsBehind, 1);
  EXPECT_EQ(scenes.GetActiveScene()->name(), "Next");
}

// Moves itself when its object is enabled, as the key navigator keeps itself last.
class Mover : public Component {
 public:
  std::function<void(GameObject&)> move;
  int enables = 0;

 protected:
  void OnEnable() override {
    ++enables;
    if (move) move(gameObject());
  }
};

TEST(HierarchyWalks, AnObjectThatMovesItselfWhenEnabledLeavesNoSiblingBehind) {
  struct Case {
    const char* name;
    int mover;  // which of the four siblings moves
    std::function<void(GameObject&)> move;
  };
  const Case cases[] = {
      {"first to last", 0, [](GameObject& o) { o.transform().SetAsLastSibling(); }},
      {"second to last", 1, [](GameObject& o) { o.transform().SetAsLastSibling(); }},
      {"third to first", 2, [](GameObject& o) { o.transform().SetAsFirstSibling(); }},
      {"first one on", 0, [](GameObject& o) { o.transform().SetSiblingIndex(1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool roots : {false, true}) {
      SCOPED_TRACE(roots ? "roots of a loading scene" : "children of an object switched on");
      Testing::TestApp app;
      std::vector<Ref<Mover>> movers;
      auto build = [&](auto&& create) {
        for (int i = 0; i < 4; ++i) {
          auto* m = create("s" + std::to_string(i))->template AddComponent<Mover>();
          if (i == c.mover) m->move = c.move;
          movers.emplace_back(m);
        }
      };
      if (roots) {
        app->scenes().Register("Row", [&](Scene& s) { build([&](std::string n) { return GameObject::CreateRoot(s, n); }); });
        app->scenes().LoadScene("Row");
      } else {
        Scene& scene = app.LoadEmptyScene();
        GameObject* parent = GameObject::CreateRoot(scene, "parent");
        parent->SetActive(false);
        build([&](std::string n) { return parent->CreateChild(n); });
        parent->SetActive(true);
      }
      for (auto& m : movers) {
        ASSERT_TRUE(m);
        EXPECT_TRUE(m->gameObject().activeInHierarchy()) << m->gameObject().name();
        EXPECT_EQ(m->enables, 1) << m->gameObject().name();
      }
    }
  }
}

}  // namespace
