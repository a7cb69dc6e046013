// Every screen and window of the title, opened by keys on the game as it ships: the arrows reach
// each of its controls, and Cancel does what docs/style.md says it does there.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "GameByKeys.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TouchTargets.h"
#include "orin/input/KeyNavigator.h"
#include "orin/input/SelectionHighlight.h"
#include "orin/screens/Album.h"
#include "orin/screens/ConfigView.h"
#include "orin/screens/CreditWindow.h"
#include "orin/screens/SelectAlbumWindow.h"
#include "orin/screens/SelectNovelWindow.h"
#include "orin/screens/Title.h"
#include "orin/ui/SelectDialog.h"
#include "orin/ui/YesNoDialog.h"

namespace GameTesting {
namespace {

using Engine::KeyCode;

class ScreensByKeys : public GameByKeys {
 protected:
  // The navigator of a window: the one the arrows go to while it is in front.
  Orin::KeyNavigator* FrontNavigator(Engine::GameObject& window) {
    return window.GetComponentInChildren<Orin::KeyNavigator>();
  }
  // The title's, on its canvas.
  Orin::KeyNavigator* TitleNavigator() { return Testing::FindInScene<Orin::KeyNavigator>(*app, "Title"); }
  // Presses the title's button of that name by keys: Tab until it is framed, then Enter.
  void PressTitleButton(const std::string& name) {
    Orin::KeyNavigator* nav = TitleNavigator();
    ASSERT_NE(nav, nullptr);
    for (int i = 0; i < 12 && !(nav->selected() && nav->selected()->gameObject().name() == name); ++i) Press(KeyCode::Tab);
    ASSERT_NE(nav->selected(), nullptr);
    ASSERT_EQ(nav->selected()->gameObject().name(), name);
    Press(KeyCode::Return);
  }
  // Every control the arrows reach from the first, tried from each control reached.
  std::set<std::string> Reached(Orin::KeyNavigator& nav) {
    if (!nav.selected()) Press(KeyCode::DownArrow);  // the first press shows where the keys are
    std::set<Engine::Selectable*> seen;
    std::vector<Engine::Selectable*> todo;
    if (nav.selected()) {
      seen.insert(nav.selected());
      todo.push_back(nav.selected());
    }
    while (!todo.empty()) {
      Engine::Selectable* from = todo.back();
      todo.pop_back();
      for (KeyCode k : {KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow, KeyCode::RightArrow}) {
        nav.Select(from);
        Press(k);
        if (Engine::Selectable* to = nav.selected(); to && seen.insert(to).second) todo.push_back(to);
      }
    }
    std::set<std::string> names;
    for (Engine::Selectable* s : seen) names.insert(s->gameObject().name());
    return names;
  }
  static std::set<std::string> Names(const std::vector<Engine::Selectable*>& controls) {
    std::set<std::string> names;
    for (Engine::Selectable* s : controls) names.insert(s->gameObject().name());
    return names;
  }
};

class ScreensByKeysInEachLayout : public ScreensByKeys, public ::testing::WithParamInterface<bool> {
 protected:
  ScreensByKeysInEachLayout() { Engine::TouchTargets::SetSmallTouchScreen(GetParam()); }
  ~ScreensByKeysInEachLayout() override { Engine::TouchTargets::SetSmallTouchScreen(false); }
};

// On the desktop and in the phone's layout alike (its rows stand elsewhere).
TEST_P(ScreensByKeysInEachLayout, EachWindowsControlsAreReachedAndCancelClosesIt) {
  StartAtTitle();
  struct Case {
    const char* what;
    std::function<void()> open;                    // by keys, from the title
    std::function<Engine::GameObject*()> window;   // the window that opened
    std::function<bool()> afterCancel;             // what Cancel left on screen
  };
  auto title = [&] { return Window<Orin::Title>() ? &Window<Orin::Title>()->gameObject() : nullptr; };
  auto config = [&]() -> Engine::GameObject* { return Window<Orin::ConfigView>() ? &Window<Orin::ConfigView>()->gameObject() : nullptr; };
  auto credits = [&]() -> Engine::GameObject* { return Window<Orin::CreditWindow>() ? &Window<Orin::CreditWindow>()->gameObject() : nullptr; };
  auto languages = [&]() -> Engine::GameObject* { return Window<Orin::SelectDialog>() ? &Window<Orin::SelectDialog>()->gameObject() : nullptr; };
  auto recollection = [&]() -> Engine::GameObject* {
    return Window<Orin::Titles::SelectNovelWindow>() ? &Window<Orin::Titles::SelectNovelWindow>()->gameObject() : nullptr;
  };
  auto album = [&]() -> Engine::GameObject* {
    return Window<Orin::Titles::SelectAlbumWindow>() ? &Window<Orin::Titles::SelectAlbumWindow>()->gameObject() : nullptr;
  };
  auto onlyTitle = [&] { return !config() && !recollection() && !album() && title(); };
  auto openFromSettings = [&](const std::string& button) {
    PressTitleButton("ConfigButton");
    ASSERT_NE(Opened<Orin::ConfigView>(), nullptr);
    Orin::KeyNavigator* nav = FrontNavigator(*config());
    for (int i = 0; i < 12 && !(nav->selected() && nav->selected()->gameObject().name() == button); ++i) Press(KeyCode::Tab);
    Press(KeyCode::Return);
  };
  const std::vector<Case> cases = {
      {"settings", [&] { PressTitleButton("ConfigButton"); }, config, onlyTitle},
      {"credits", [&] { openFromSettings("CreditButton"); }, credits, [&] { return config() && !credits(); }},
      {"language list", [&] { openFromSettings("LanguageButton"); }, languages, [&] { return config() && !languages(); }},
      {"recollection", [&] { PressTitleButton("RememberButton"); }, recollection, onlyTitle},
      {"album", [&] { PressTitleButton("AlbumButton"); }, album, onlyTitle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.open();
    // A first visit may ask whether to show what is not cleared yet: the keys answer it too.
    if (Orin::YesNoDialog* question = Opened<Orin::YesNoDialog>(0.5)) {
      Orin::KeyNavigator* nav = FrontNavigator(question->gameObject());
      ASSERT_NE(nav, nullptr);
      ASSERT_NE(nav->selected(), nullptr) << "a question opens focused";
      EXPECT_EQ(nav->selected()->gameObject().name(), "NegativeButton") << "on its safe answer";
      Press(KeyCode::Return);
    }
    app->RunFor(0.5, Frame);
    Engine::GameObject* window = c.window();
    ASSERT_NE(window, nullptr) << "did not open";
    Orin::KeyNavigator* nav = FrontNavigator(*window);
    ASSERT_NE(nav, nullptr);
    EXPECT_NE(nav->selected(), nullptr) << "opens with a control framed";
    ASSERT_NE(TitleNavigator(), nullptr);
    EXPECT_FALSE(TitleNavigator()->highlight->IsShown()) << "the title's frame shows behind the window";
    EXPECT_EQ(Reached(*nav), Names(nav->Candidates())) << "a control the arrows never reach";
    Press(KeyCode::Escape);
    EXPECT_TRUE(RunUntil([&] { return c.afterCancel(); }, 3)) << "Cancel did not close it";
    // Back to the title for the next one.
    for (int i = 0; i < 3 && !onlyTitle(); ++i) {
      Press(KeyCode::Escape);
      app->RunFor(0.5, Frame);
    }
    ASSERT_TRUE(onlyTitle());
    app->RunFor(0.1, Frame);
    EXPECT_TRUE(TitleNavigator()->highlight->IsShown()) << "the title's frame did not come back";
  }
  // The title is the screen at the back: Cancel leaves it as it is.
  Press(KeyCode::Escape);
  app->RunFor(0.5, Frame);
  EXPECT_TRUE(onlyTitle());
  ASSERT_NE(TitleNavigator(), nullptr);
  EXPECT_EQ(Reached(*TitleNavigator()), Names(TitleNavigator()->Candidates()));
}

// The heroine on the title is a control too (a press changes her picture): the keys' frame goes
// round her figure, off the menu's buttons below and the version in the corner above.
TEST_P(ScreensByKeysInEachLayout, TheFrameRoundTheHeroineCoversNoButtonAndNotTheVersion) {
  StartAtTitle();
  Orin::KeyNavigator* nav = TitleNavigator();
  ASSERT_NE(nav, nullptr);
  Orin::Title* title = Window<Orin::Title>();
  ASSERT_NE(title, nullptr);
  ASSERT_NE(title->versionLabel.Get(), nullptr);
  Engine::Selectable* her = nullptr;
  for (Engine::Selectable* s : nav->Candidates())
    if (title->character && s->gameObject().IsChildOf(&title->character->gameObject())) her = s;
  ASSERT_NE(her, nullptr) << "the keys do not reach her";
  // Reached by Up from the menu's buttons below her, as a player finds her.
  Press(KeyCode::DownArrow);
  for (int i = 0; i < 12 && nav->selected() != her; ++i) {
    Press(KeyCode::Tab);
    Engine::Selectable* from = nav->selected();
    Press(KeyCode::UpArrow);
    if (nav->selected() != her) nav->Select(from);
  }
  ASSERT_EQ(nav->selected(), her);
  app->Step(Frame);
  Engine::GameObject* glow = nav->highlight->gameObject().FindChild("Glow");
  ASSERT_NE(glow, nullptr);
  const Engine::Rect reach = Engine::RectTransform::Of(*glow).worldRect();
  auto overlap = [](const Engine::Rect& a, const Engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
  };
  for (Engine::Selectable* other : nav->Candidates())
    if (other != her) {
      EXPECT_FALSE(overlap(reach, Engine::RectTransform::Of(other->gameObject()).worldRect()))
          << "the frame covers " << other->gameObject().name();
    }
  EXPECT_FALSE(overlap(reach, Engine::RectTransform::Of(title->versionLabel->gameObject()).worldRect()))
      << "the frame crosses the version";
}

// The settings' rows are close together: the keys' frame, glow and all, around any one of their
// controls stays off the controls of the other rows, which the player must still read (a frame
// on the music slider once covered the effect slider's handle).
TEST_P(ScreensByKeysInEachLayout, TheSettingsFrameCoversNoOtherControl) {
  StartAtTitle();
  PressTitleButton("ConfigButton");
  Orin::ConfigView* view = Opened<Orin::ConfigView>();
  ASSERT_NE(view, nullptr);
  Orin::KeyNavigator* nav = FrontNavigator(view->gameObject());
  ASSERT_NE(nav, nullptr);
  Orin::SelectionHighlight* frame = nav->highlight.Get();
  ASSERT_NE(frame, nullptr);
  Engine::GameObject* glow = frame->gameObject().FindChild("Glow");  // the frame's outermost part
  ASSERT_NE(glow, nullptr);
  const std::vector<Engine::Selectable*> controls = nav->Candidates();
  ASSERT_GE(controls.size(), 11u) << "five sliders, two toggles, two row buttons, credits and close";
  auto overlap = [](const Engine::Rect& a, const Engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
  };
  for (Engine::Selectable* framed : controls) {
    nav->Select(framed);
    app->Step(Frame);
    ASSERT_TRUE(frame->IsShown());
    const Engine::Rect reach = Engine::RectTransform::Of(*glow).worldRect();
    for (Engine::Selectable* other : controls) {
      if (other == framed) continue;
      EXPECT_FALSE(overlap(reach, Engine::RectTransform::Of(other->gameObject()).worldRect()))
          << "the frame on " << framed->gameObject().name() << " covers " << other->gameObject().name();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, ScreensByKeysInEachLayout, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Phone" : "Desktop"; });

}  // namespace
}  // namespace GameTesting
