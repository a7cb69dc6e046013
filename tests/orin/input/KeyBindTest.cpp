/*
 * Runs a key observer on a fake input and checks which control gets a key name when several are on
 * screen. A test builds canvases in a Table, puts buttons or probes on them, sets keys and steps
 * the app; the observer turns the keys into names and offers these to the controls from front to
 * back until one consumes. Click counters and a shared log show the outcome. Input has to be set
 * before the step that should see it. The last test checks the ordering by itself, without an
 * observer.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "orin/input/DefaultKeyAssign.h"
#include "orin/input/KeyBindButtons.h"
#include "orin/input/KeyBindEvent.h"
#include "support/TestApp.h"
#include "FakeInput.h"

namespace {

using Engine::GameObject;
using Engine::KeyCode;

// Notes what reaches it and consumes what it is told to.
class Probe : public Orin::KeyBind {
 public:
  std::string name;
  std::vector<std::string>* log = nullptr;
  std::string consumeDown;
  bool consumeAxes = false;
  int selected = 0;

  // Returning true consumes the name. With consumeDown left empty the probe matches none of the
  // names used here, so it lets them pass.
  bool OnKeyDown(const std::string& k) override {
    log->push_back(name + " down " + k);
    return k == consumeDown;
  }
  bool OnKeyUp(const std::string& k) override {
    log->push_back(name + " up " + k);
    return false;
  }
  bool OnAxis(const Orin::AxisPositions&) override {
    log->push_back(name + " axis");
    return consumeAxes;
  }
  void OnSelected() override { ++selected; }
};

struct Table {
  Testing::TestApp app;
  std::shared_ptr<Testing::FakeInput> input = std::make_shared<Testing::FakeInput>();
  Engine::Scene* scene = nullptr;
  std::vector<std::string> log;

  Table() {
    scene = &app.LoadEmptyScene();
    Testing::AddObserver(*scene, input, Orin::MakeDefaultKeyAssign());
  }
  GameObject* Canvas(const std::string& name, int sortingOrder) {
    GameObject* root = GameObject::CreateRoot(*scene, name);
    root->AddComponent<Engine::Canvas>()->sortingOrder = sortingOrder;
    return root;
  }
  // A button that counts its clicks, with a key control of type T beside it.
  template <class T>
  T* KeyButton(GameObject& parent, const std::string& name, int& clicks) {
    GameObject* o = parent.CreateChild(name);
    o->AddComponent<Engine::Image>();
    o->AddComponent<Engine::Button>()->onClick.AddListener([&clicks] { ++clicks; });
    return o->AddComponent<T>();
  }
  Probe* AddProbe(GameObject& on, const std::string& name) {
    auto* p = on.AddComponent<Probe>();
    p->name = name;
    p->log = &log;
    return p;
  }
  // Takes two frames: the first sees k down and held, the second sees it up and no longer held.
  // The held set is emptied whole, so a key that a test put there by hand is released too.
  void Press(KeyCode k) {
    input->Press(k);
    app->Step(1.0 / 60);
    input->NextFrame();
    input->held.clear();
    input->up.insert(k);
    app->Step(1.0 / 60);
    input->NextFrame();
  }
};

TEST(KeyBind, DialogInFrontTakesSubmitAndCancelTheScreenBehindGetsNothing) {
  Table t;
  int screenOk = 0, screenBack = 0, dialogYes = 0, dialogNo = 0;
  GameObject* screen = t.Canvas("Screen", 0);
  t.KeyButton<Orin::SubmitKeyButton>(*screen, "Start", screenOk)->blockingSignals = false;
  t.KeyButton<Orin::CancelKeyButton>(*screen, "Back", screenBack);
  t.app->Step(1.0 / 60);

  t.Press(KeyCode::Return);
  t.Press(KeyCode::Escape);
  EXPECT_EQ(screenOk, 1);
  EXPECT_EQ(screenBack, 1);

  // The dialog is made after the screen but sorts in front of it by its canvas.
  GameObject* dialog = t.Canvas("Dialog", 10);
  t.KeyButton<Orin::SubmitKeyButton>(*dialog, "Yes", dialogYes);
  t.KeyButton<Orin::CancelKeyButton>(*dialog, "No", dialogNo);
  // Space and South are both Submit, which makes two clicks on Yes. Backspace is Cancel, as Escape
  // was above, and makes the one click on No.
  t.Press(KeyCode::Space);
  t.Press(Engine::GamepadButton::South);
  t.Press(KeyCode::Backspace);
  EXPECT_EQ(dialogYes, 2);
  EXPECT_EQ(dialogNo, 1);
  EXPECT_EQ(screenOk, 1) << "the dialog's confirm button blocks what lies behind";
  EXPECT_EQ(screenBack, 1);

  // Closing the dialog gives the keys back to the screen at once.
  Engine::Object::Destroy(dialog);
  // The frame in between lets the dialog leave before the next key is offered.
  t.app->Step(1.0 / 60);
  t.Press(KeyCode::Return);
  EXPECT_EQ(screenOk, 2);
}

TEST(KeyBind, CancelGoesToTheFrontWindowEvenWhenNothingBlocks) {
  Table t;
  int screenBack = 0, windowBack = 0;
  GameObject* screen = t.Canvas("Screen", 5);
  t.KeyButton<Orin::CancelKeyButton>(*screen, "Back", screenBack);
  // Same canvas order: the later canvas (greater instance id) is in front.
  GameObject* window = t.Canvas("Window", 5);
  auto* close = t.KeyButton<Orin::CancelKeyButton>(*window, "Close", windowBack);
  t.Press(KeyCode::Escape);
  EXPECT_EQ(windowBack, 1);
  EXPECT_EQ(screenBack, 0);

  // A button that cannot be pressed passes its key on.
  close->GetComponent<Engine::Button>()->SetInteractable(false);
  t.Press(KeyCode::Escape);
  EXPECT_EQ(windowBack, 1);
  EXPECT_EQ(screenBack, 1);
}

TEST(KeyBind, BlockerInFrontSilencesEverythingAndAloneIsSelected) {
  Table t;
  GameObject* screen = t.Canvas("Screen", 0);
  Probe* behind = t.AddProbe(*screen->CreateChild("Behind"), "behind");
  GameObject* modal = t.Canvas("Modal", 100);
  auto* blocker = modal->CreateChild("Blocker")->AddComponent<Orin::KeySignalBlocker>();
  t.app->Step(1.0 / 60);
  t.Press(KeyCode::Return);
  // An arrow that is held without a press gives an axis reading, so the empty log below covers
  // axes as well as downs and ups.
  t.input->held.insert(KeyCode::UpArrow);
  t.app->Step(1.0 / 60);
  EXPECT_TRUE(t.log.empty());
  EXPECT_EQ(behind->selected, 0);

  // Released: the next hand-over selects the screen's control again and gives it the keys.
  blocker->gameObject().SetActive(false);
  t.Press(KeyCode::Return);
  // Press runs two frames, yet the count is 1: a control that goes on receiving is not selected
  // again. The log is searched, not compared, because the probe also notes releases and axis
  // readings.
  EXPECT_EQ(behind->selected, 1);
  EXPECT_NE(std::find(t.log.begin(), t.log.end(), "behind down Submit"), t.log.end());
}

TEST(KeyBind, FrontToBackWithOrderInObjectAndTheFirstConsumedNameEndsTheFrame) {
  Table t;
  GameObject* canvas = t.Canvas("Screen", 0);
  GameObject* earlier = canvas->CreateChild("Earlier");
  GameObject* later = canvas->CreateChild("Later");
  Probe* a = t.AddProbe(*earlier->CreateChild("Child"), "earlier's child");
  // low is added before high but has the smaller orderInObject, so it has to come after it. Both
  // sit on the later sibling and so come before the child of the earlier one, although that child
  // lies deeper.
  Probe* low = t.AddProbe(*later, "later low");
  Probe* high = t.AddProbe(*later, "later high");
  high->orderInObject = 2;
  low->orderInObject = 1;
  (void)a;

  // Two down names in one frame (Space is Submit and Advance); nobody consumes.
  t.input->Press(KeyCode::Space);
  t.app->Step(1.0 / 60);
  // The names form the outer loop: Submit visits the three probes before Advance visits the first,
  // and the axes follow after both.
  EXPECT_EQ(t.log, (std::vector<std::string>{
                       "later high down Submit", "later low down Submit", "earlier's child down Submit",
                       "later high down Advance", "later low down Advance", "earlier's child down Advance",
                       "later high axis", "later low axis", "earlier's child axis"}));

  // Now the middle one consumes the first name: the second, the ups and the axes go nowhere.
  t.log.clear();
  // NextFrame leaves Space in held, so there is still an axis reading to pass on, and the Escape
  // release adds an up name. Neither may show in the log once low has consumed Submit.
  t.input->NextFrame();
  low->consumeDown = "Submit";
  t.input->up.insert(KeyCode::Escape);
  t.input->Press(KeyCode::Space);
  t.app->Step(1.0 / 60);
  EXPECT_EQ(t.log, (std::vector<std::string>{"later high down Submit", "later low down Submit"}));
}

TEST(KeyBind, KeyBindButtonAndEventAnswerTheirOwnName) {
  Table t;
  GameObject* canvas = t.Canvas("Screen", 0);
  int retries = 0;
  t.KeyButton<Orin::KeyBindButton>(*canvas, "Retry", retries)->key = "Hide";
  auto* event = canvas->CreateChild("Event")->AddComponent<Orin::KeyBindEvent>();
  event->key = "Vertical";
  int ups = 0, axes = 0, runtime = 0;
  event->onAxis.AddListener([&runtime] { ++runtime; });
  t.input->held.insert(KeyCode::UpArrow);
  t.app->Step(1.0 / 60);
  EXPECT_EQ(runtime, 0) << "run-time listeners alone do not answer";

  // One persistent listener is enough for the event to answer, and the run-time listener is then
  // called along with it: both counts go from 0 to 1.
  event->onAxis.AddPersistentListener([&axes] { ++axes; });
  event->onKeyUp.AddPersistentListener([&ups] { ++ups; });
  t.app->Step(1.0 / 60);
  EXPECT_EQ(axes, 1);
  EXPECT_EQ(runtime, 1);
  t.input->held.clear();
  // H carries the name Hide, the key of the Retry button. Its release must not reach onKeyUp of
  // the event.
  t.Press(KeyCode::H);
  EXPECT_EQ(retries, 1);
  EXPECT_EQ(ups, 0) << "the event listens to Vertical only";
}

TEST(RenderOrder, LaterSiblingsAndDescendantsAreInFront) {
  Testing::TestApp app;
  Engine::Scene& scene = app.LoadEmptyScene();
  GameObject* root = GameObject::CreateRoot(scene, "Canvas");
  auto* canvas = root->AddComponent<Engine::Canvas>();
  GameObject* first = root->CreateChild("First");
  GameObject* deep = first->CreateChild("A")->CreateChild("B");
  GameObject* second = root->CreateChild("Second");
  // From back to front the objects are root, first, deep, second: a descendant lies in front of
  // its ancestors but behind a later sibling of them. inObject separates controls on the same
  // object.
  auto order = [&](GameObject* o, int inObject = 0) { return Orin::RenderOrder(canvas, o, inObject); };
  EXPECT_GT(order(second), order(deep));
  EXPECT_GT(order(deep), order(first));
  EXPECT_GT(order(first), order(root));
  EXPECT_GT(order(first, 1), order(first, 0));
  EXPECT_EQ(Orin::RenderOrder::Compare(order(first), order(first)), 0);
  // Nesting moves the position forward within a bound: three levels below the canvas it is still
  // under 1.
  EXPECT_LT(order(deep).hierarchyPosition(), 1.0);
}

}  // namespace
