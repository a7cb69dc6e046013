/*
 * Puts the same Display calls to two kinds of screen: the headless one a TestApp brings and a real
 * SDL window from WindowModule. The calls are static and answer for the screen of the running app,
 * so each test builds its app before asking anything. Size, full screen, cursor and clipboard are
 * set and read back on both.
 */
#include <gtest/gtest.h>

#include "engine/render/Display.h"
#include "support/TestApp.h"

namespace {

using Engine::Resolution;

TEST(Display, HeadlessScreenAnswersWithoutAWindow) {
  Testing::TestApp app;
  auto modes = Engine::Display::resolutions();
  ASSERT_FALSE(modes.empty());
  EXPECT_EQ(modes.front(), (Resolution{1920, 1080}));
  EXPECT_EQ(Engine::Display::currentSize(), (Resolution{1920, 1080}));
  EXPECT_FALSE(Engine::Display::fullScreen());

  Engine::Display::SetResolution(1280, 720, true);
  EXPECT_EQ(Engine::Display::width(), 1280);
  EXPECT_EQ(Engine::Display::height(), 720);
  EXPECT_TRUE(Engine::Display::fullScreen());
  Engine::Display::SetResolution(0, 720, false);  // nonsense is ignored
  // The refused call is dropped whole: the width stays 1280, and its false for full screen is not
  // taken either.
  EXPECT_EQ(Engine::Display::width(), 1280);
  EXPECT_TRUE(Engine::Display::fullScreen());
  Engine::Display::ToggleFullScreen();
  EXPECT_FALSE(Engine::Display::fullScreen());

  Engine::Display::SetCursorVisible(false);
  EXPECT_FALSE(Engine::Display::cursorVisible());
  Engine::Display::SetClipboardText("ノエラ copy");
  EXPECT_EQ(Engine::Display::clipboardText(), "ノエラ copy");
}

TEST(Display, EachAppStartsFromAFreshScreenAndTestsMayChooseItsModes) {
  {
    // The inner scope ends this app before the next is built, so its clipboard text and single 800
    // by 600 mode have the chance to leak.
    Testing::TestApp app;
    Engine::Display::SetClipboardText("left behind");
    ASSERT_NE(Engine::Display::Headless(), nullptr);
    Engine::Display::Headless()->SetResolutions({{800, 600}});
    EXPECT_EQ(Engine::Display::resolutions(), (std::vector<Resolution>{{800, 600}}));
  }
  Testing::TestApp app;
  EXPECT_EQ(Engine::Display::clipboardText(), "");
  EXPECT_EQ(Engine::Display::resolutions().size(), 3u);
}

}  // namespace

#include "engine/render/Window.h"

namespace {

// The real screen through SDL (the dummy video driver under ctest, a display when there is one).
TEST(Display, WithAWindowTheAnswersComeFromSdl) {
  Testing::TempDir dir;
  Engine::AppOptions options;
  options.manualClock = true;
  options.dataDirectory = dir.path();
  options.logToFile = false;
  options.workerThreads = 2;
  Engine::App app(options);
  auto& window = Engine::WindowModule::Install(app);
  if (window.headless()) GTEST_SKIP() << "no video driver can open a window here";
  // A null Headless() tells that a real window answers, so the mode list cannot be chosen here.
  EXPECT_EQ(Engine::Display::Headless(), nullptr);

  auto modes = Engine::Display::resolutions();
  ASSERT_FALSE(modes.empty());
  // SDL lists a size once per refresh rate, while a Resolution is compared here as a size that may
  // appear only once.
  for (std::size_t i = 0; i < modes.size(); ++i)
    for (std::size_t j = i + 1; j < modes.size(); ++j) EXPECT_FALSE(modes[i] == modes[j]) << "pairs are distinct";

  Engine::Display::SetResolution(640, 360, false);
  // A frame runs before the new size is read; the headless screen above answers with it at once.
  app.Step(1.0 / 60);
  EXPECT_EQ(Engine::Display::currentSize(), (Resolution{640, 360}));
  EXPECT_FALSE(Engine::Display::fullScreen());

  Engine::Display::SetCursorVisible(false);
  EXPECT_FALSE(Engine::Display::cursorVisible());
  Engine::Display::SetCursorVisible(true);
  EXPECT_TRUE(Engine::Display::cursorVisible());
  Engine::Display::SetClipboardText("台札");
  EXPECT_EQ(Engine::Display::clipboardText(), "台札");
}

}  // namespace
