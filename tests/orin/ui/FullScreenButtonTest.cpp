#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Display.h"
#include "engine/ui/Button.h"
#include "orin/ui/FullScreenButton.h"
#include "orin/ui/Layout.h"
#include "support/PointerInput.h"
#include "support/TestApp.h"

namespace {

using Engine::Resolution;
using Orin::FullScreenButton;

// The limit is two thirds of the largest size in both directions: 1920 × 1080 allows 1280 × 720,
// and 3840 × 2160 allows 2560 × 1440. With no sizes offered, both suggestions fall back to the
// current size.
TEST(FullScreenButton, SuggestsTheLargestSizeWithinTwoThirdsForAWindow) {
  struct Case {
    std::vector<Resolution> offered;
    Resolution windowed, full;
  } cases[] = {
      {{{1920, 1080}, {1600, 900}, {1280, 720}}, {1280, 720}, {1920, 1080}},
      // Nothing fits within 1280 × 720: the current size.
      {{{1920, 1080}}, {1024, 640}, {1920, 1080}},
      // Both limits hold; ties on width go to the taller.
      {{{3840, 2160}, {2560, 1080}, {2560, 1440}, {1920, 1200}}, {2560, 1440}, {3840, 2160}},
      {{}, {1024, 640}, {1024, 640}},
  };
  Testing::TestApp app;
  Engine::HeadlessDisplay* display = Engine::Display::Headless();
  ASSERT_NE(display, nullptr);
  // A size that no case offers, so a fallback to it can be recognized.
  display->SetCurrentSize({1024, 640});
  for (const Case& c : cases) {
    display->SetResolutions(c.offered);
    EXPECT_EQ(FullScreenButton::SuggestWindowedSize(), c.windowed) << c.windowed.width;
    EXPECT_EQ(FullScreenButton::SuggestFullScreenSize(), c.full) << c.full.width;
  }
}

TEST(FullScreenButton, ListsEachSizeOnceAndTogglesBetweenTheTwoSuggestions) {
  Testing::TestApp app;
  Engine::HeadlessDisplay* display = Engine::Display::Headless();
  // The last repeat is not next to its equals, so removing only neighbouring duplicates would not
  // be enough. The order of first appearance is kept.
  display->SetResolutions({{1920, 1080}, {1920, 1080}, {1280, 720}, {1920, 1080}});
  EXPECT_EQ(FullScreenButton::GetResolutions(), (std::vector<Resolution>{{1920, 1080}, {1280, 720}}));

  auto& button = *Engine::GameObject::CreateRoot(app.LoadEmptyScene(), "Button")->AddComponent<FullScreenButton>();
  button.OnClicked();
  EXPECT_TRUE(Engine::Display::fullScreen());
  EXPECT_EQ(Engine::Display::currentSize(), (Resolution{1920, 1080}));
  // Leaving full screen goes to two thirds of 1920 × 1080.
  button.OnClicked();
  EXPECT_FALSE(Engine::Display::fullScreen());
  EXPECT_EQ(Engine::Display::currentSize(), (Resolution{1280, 720}));
}

// In a browser the switch is asked for at the press, so the browser grants it at the release of
// the same tap; the click that ends that press must not switch back.
TEST(FullScreenButton, SwitchingOnPressSwitchesOncePerTapAndStillAnswersKeys) {
  Testing::TestApp app;
  Engine::Scene& scene = app.LoadEmptyScene();
  Engine::Button* button = nullptr;
  Orin::Ui::BuildRoot(scene, Orin::Ui::Canvas("Root").Children({Orin::Ui::Button("Full", "Full").At({960, 540}).Bind(button)}));
  ASSERT_NE(button, nullptr);
  auto* full = button->gameObject().AddComponent<FullScreenButton>();
  full->switchOnPress = true;
  button->onClick.AddPersistentListener([full] { full->OnClicked(); });
  app->RunFrames(1);
  Testing::PointerInput pointer(*app);

  pointer.Down({960, 540});
  EXPECT_TRUE(Engine::Display::fullScreen()) << "switched as the finger went down";
  pointer.Up({960, 540});
  EXPECT_TRUE(Engine::Display::fullScreen()) << "the tap's own click switched back";
  app->RunFrames(1);
  pointer.Click({960, 540});
  EXPECT_FALSE(Engine::Display::fullScreen());

  // A press dragged off switches and clicks nothing; a key's press later still switches.
  app->RunFrames(1);
  pointer.Drag({960, 540}, {200, 200});
  EXPECT_TRUE(Engine::Display::fullScreen());
  app->RunFrames(1);
  button->Click();
  EXPECT_FALSE(Engine::Display::fullScreen());
  button->Click();
  EXPECT_TRUE(Engine::Display::fullScreen());
}

}  // namespace
