/*
 * Checks how the key observer turns raw keys, key pairs and sticks into named downs, ups and axis
 * positions. A Fixture puts an observer and a Recorder in an empty scene; a test sets the fake
 * input, calls Frame and reads what the Recorder was given. The Recorder consumes nothing, so no
 * part of a frame is held back. Which names exist depends on the assignment, given as the default
 * or through SetKeyAssign.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "orin/input/DefaultKeyAssign.h"
#include "orin/input/KeyBind.h"
#include "orin/input/KeyNames.h"
#include "support/TestApp.h"
#include "FakeInput.h"

namespace {

using Engine::KeyCode;
using Orin::KeyAssign;
using Testing::FakeInput;

// Records what the observer hands to the controls each frame.
class Recorder : public Orin::KeyBind {
 public:
  std::vector<std::string> downs, ups;
  Orin::AxisPositions axes;
  bool OnKeyDown(const std::string& k) override {
    downs.push_back(k);
    return false;
  }
  bool OnKeyUp(const std::string& k) override {
    ups.push_back(k);
    return false;
  }
  bool OnAxis(const Orin::AxisPositions& a) override {
    axes = a;
    return false;
  }
};

// Bundles the three kinds of entry into one assignment. A name may stand in several of the lists,
// as Horizontal does below.
std::shared_ptr<KeyAssign> Assign(std::vector<KeyAssign::AppKey> keys, std::vector<KeyAssign::AxisButton> buttons = {},
                                  std::vector<KeyAssign::AppAxis> axes = {}) {
  auto a = std::make_shared<KeyAssign>();
  a->appKeys = std::move(keys);
  a->axisButtons = std::move(buttons);
  a->appAxes = std::move(axes);
  return a;
}

struct Fixture {
  Testing::TestApp app;
  std::shared_ptr<FakeInput> input = std::make_shared<FakeInput>();
  Orin::KeyObserver* observer = nullptr;
  Recorder* recorder = nullptr;

  // A null assignment leaves the observer without a default. The Recorder sits on a root without a
  // canvas and gets the keys all the same.
  explicit Fixture(std::shared_ptr<const KeyAssign> assign) {
    Engine::Scene& scene = app.LoadEmptyScene();
    observer = Testing::AddObserver(scene, input, std::move(assign));
    recorder = Engine::GameObject::CreateRoot(scene, "Recorder")->AddComponent<Recorder>();
  }
  // The records are cleared before the step, not after it, so they can be read until the next
  // Frame. Downs and ups last one frame; held keys stay until the test removes them.
  void Frame() {
    recorder->downs.clear();
    recorder->ups.clear();
    recorder->axes.Clear();
    app->Step(1.0 / 60);
    input->NextFrame();
  }
};

TEST(KeyObserver, MergesAssignmentsInListOrderAndReportsEveryEntry) {
  Fixture f(nullptr);
  f.observer->SetKeyAssign({Assign({{"Submit", KeyCode::Return}, {"Jump", KeyCode::Space}}),
                            Assign({{"Submit", KeyCode::Space}})});
  // The lists are joined end to end and a repeated name replaces nothing: Submit on Return, Jump
  // on Space, Submit on Space.
  const auto& keys = *f.observer->keyAssign().keys;
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0].name, "Submit");
  EXPECT_EQ(keys[1].name, "Jump");
  EXPECT_EQ(keys[2].keyCode, KeyCode::Space);

  // Space belongs to two names; held keys read 1 under every name they carry.
  f.input->Press(KeyCode::Space);
  f.input->Press(KeyCode::Return);
  f.Frame();
  // One down for each matching entry: Return matches the first, Space the second and third, so
  // Submit comes twice in one frame.
  EXPECT_EQ(f.recorder->downs, (std::vector<std::string>{"Submit", "Jump", "Submit"}));
  EXPECT_FLOAT_EQ(f.recorder->axes.Get("Submit"), 1);
  EXPECT_FLOAT_EQ(f.recorder->axes.Get("Jump"), 1);
  f.input->held.erase(KeyCode::Space);
  f.input->up.insert(KeyCode::Space);
  EXPECT_FALSE(f.observer->GetButton("Jump"));
  EXPECT_TRUE(f.observer->GetButton("Submit")) << "read straight from the source, between frames too";
  f.Frame();
  // Submit is reported as released through its Space entry although Return still holds it down.
  EXPECT_EQ(f.recorder->ups, (std::vector<std::string>{"Jump", "Submit"}));
  EXPECT_TRUE(f.recorder->downs.empty());

  f.observer->SetKeyAssign({});
  f.input->Press(KeyCode::Return);
  f.Frame();
  EXPECT_TRUE(f.recorder->downs.empty()) << "an empty list observes nothing";
}

TEST(KeyObserver, DefaultAssignmentOnlyWhenNothingElseWasSet) {
  {
    Fixture f(nullptr);
    f.input->Press(KeyCode::Return);
    f.Frame();
    EXPECT_FALSE(f.observer->keyAssign().IsSet());
    EXPECT_FALSE(f.observer->GetButtonDown("Submit"));
    EXPECT_TRUE(f.recorder->downs.empty());
  }
  {
    Fixture f(Orin::MakeDefaultKeyAssign());
    f.input->Press(KeyCode::KeypadEnter);
    f.Frame();
    EXPECT_EQ(f.recorder->downs, (std::vector<std::string>{"Submit", "Advance"}));
  }
  {
    Fixture f(Orin::MakeDefaultKeyAssign());
    // The default is present too, but Return has to give Mine alone and not Submit.
    f.observer->SetKeyAssign({Assign({{"Mine", KeyCode::Return}})});
    f.input->Press(KeyCode::Return);
    f.Frame();
    EXPECT_EQ(f.recorder->downs, (std::vector<std::string>{"Mine"})) << "an assignment set before the first frame stays";
  }
}

TEST(KeyObserver, AxisPositionsLargestReadingWinsEarlierOnTie) {
  struct Case {
    const char* what;
    std::set<KeyCode> held;
    float stick;
    bool hasEntry;
    float want;
  };
  // Readings are compared by size without their sign, in the order plain key, axis button, stick,
  // and a later one has to be strictly larger to win. D and the left arrow give 1 and then −1, a
  // tie, so 1 stays. If the largest reading is 0 there is no entry.
  const Case cases[] = {
      {"nothing held", {}, 0, false, 0},
      {"positive key", {KeyCode::RightArrow}, 0, true, 1},
      {"negative key", {KeyCode::LeftArrow}, 0, true, -1},
      {"both keys cancel out", {KeyCode::RightArrow, KeyCode::LeftArrow}, 0, false, 0},
      {"plain key 1 ties the axis button's -1 and stays", {KeyCode::D, KeyCode::LeftArrow}, 0, true, 1},
      {"stick 0.3 loses to the button's -1", {KeyCode::LeftArrow}, 0.3f, true, -1},
      {"stick alone", {}, -0.4f, true, -0.4f},
  };
  auto assign = Assign({{"Horizontal", KeyCode::D}}, {{"Horizontal", KeyCode::RightArrow, KeyCode::LeftArrow}},
                       {{"Horizontal", "StickX"}});
  for (const auto& c : cases) {
    Fixture f(assign);
    f.input->held = c.held;
    f.input->axes["StickX"] = c.stick;
    f.Frame();
    const float* got = f.recorder->axes.Find("Horizontal");
    // Whether an entry exists is checked first; where none is expected, want is not looked at.
    ASSERT_EQ(got != nullptr, c.hasEntry) << c.what;
    if (got) {
      EXPECT_FLOAT_EQ(*got, c.want) << c.what;
    }
  }
}

}  // namespace
