// A storm of random input over the game as it ships, as an impatient player or a cat on the
// keyboard gives it: clicks, drags, touches, wheel turns, keys and window changes at random,
// fed to the platform's event stream with a fixed seed on the manual clock, through the title,
// the stories, the battles, the recollection and the album. However it ends, the game must
// come back: within a bounded number of frames the screen shows a scene (the fade uncovered,
// something drawn) and a click reaches a control.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "GameByKeys.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/EventSystem.h"
#include "orin/files/SaveData.h"
#include "orin/novels/Novel.h"
#include "orin/screens/Album.h"
#include "orin/screens/SelectAlbumWindow.h"
#include "orin/screens/SelectNovelWindow.h"
#include "orin/screens/Title.h"
#include "orin/ui/Fade.h"
#include "orin/ui/TopModal.h"

namespace GameTesting {
namespace {

using Engine::KeyCode;

class InputStorm : public GameByKeys {
 protected:
  // The pointer's path as the program has it: the window's events through the input module
  // to the event system.
  // Drawn small, which is all the checks need, and quick. The events go into SDL's own queue,
  // which the frame loop pumps at the start of each frame, as a window's would.
  InputStorm() {
    Engine::EventSystem::Install(*app);
    window->SetHeadlessSize(192, 108);
    eventsStarted = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
  }
  ~InputStorm() override {
    if (eventsStarted) SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }

  void Seed(std::uint32_t seed) { random.seed(seed); }
  int Uniform(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); }
  float Uniform(float from, float to) { return std::uniform_real_distribution<float>(from, to)(random); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(random); }

  // --- the platform's events, as SDL hands them to the game
  static void Send(SDL_Event e) { SDL_PushEvent(&e); }
  // A canvas point (origin bottom left) in window pixels (origin top left).
  static Engine::Vector2 ToWindow(Engine::Vector2 canvas) {
    const Engine::Vector2 screen = Engine::Screen::CanvasToScreen(canvas);
    return {screen.x, static_cast<float>(Engine::Screen::height()) - screen.y};
  }
  // Where a click aimed there arrives, once it has been whole window pixels.
  static Engine::Vector2 Delivered(Engine::Vector2 canvas) {
    const Engine::Vector2 w = ToWindow(canvas);
    return Engine::Screen::WindowToCanvas({static_cast<float>(static_cast<Sint32>(w.x)), static_cast<float>(static_cast<Sint32>(w.y))});
  }
  static Engine::Vector2 Centre(Engine::Button& b) { return Engine::RectTransform::Of(b.gameObject()).worldRect().center(); }
  static void MouseMove(Engine::Vector2 canvas) {
    const Engine::Vector2 w = ToWindow(canvas);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<Sint32>(w.x);
    e.motion.y = static_cast<Sint32>(w.y);
    Send(e);
  }
  static void MouseButton(Engine::Vector2 canvas, bool down, Uint8 button = SDL_BUTTON_LEFT) {
    const Engine::Vector2 w = ToWindow(canvas);
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(w.x);
    e.button.y = static_cast<Sint32>(w.y);
    Send(e);
  }
  static void Finger(Engine::Vector2 canvas, Uint32 type, SDL_FingerID finger) {
    const Engine::Vector2 w = ToWindow(canvas);
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = w.x / static_cast<float>(std::max(1, Engine::Screen::width()));
    e.tfinger.y = w.y / static_cast<float>(std::max(1, Engine::Screen::height()));
    e.tfinger.pressure = 1;
    Send(e);
  }
  static void Wheel(float notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = static_cast<Sint32>(notches);
    e.wheel.preciseY = notches;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    Send(e);
  }
  static void Key(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    Send(e);
  }
  static void WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    Send(e);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) app->Step(Frame);
  }

  // --- what is on screen
  // Every control a click could press: active, interactable, and the front-most thing at its
  // centre (nothing covers it).
  std::vector<Engine::Button*> ReachableButtons() {
    std::vector<Engine::Button*> found;
    auto* events = Engine::EventSystem::current();
    if (!events) return found;
    auto& scenes = app->scenes();
    for (int i = 0; i < scenes.sceneCount(); ++i)
      for (Engine::GameObject* root : scenes.GetSceneAt(i)->GetRootObjects()) {
        if (root->pendingDestroy() || !root->activeInHierarchy()) continue;
        for (Engine::Button* button : root->GetComponentsInChildren<Engine::Button>()) {
          if (!button->IsInteractable() || !button->gameObject().activeInHierarchy()) continue;
          const Engine::Vector2 centre = Engine::RectTransform::Of(button->gameObject()).worldRect().center();
          if (centre.x < 0 || centre.y < 0 || centre.x > 1920 || centre.y > 1080) continue;
          const Engine::RaycastResult hit = events->Raycast(centre);
          for (Engine::Transform* t = hit.gameObject ? &hit.gameObject->transform() : nullptr; t; t = t->parent())
            if (&t->gameObject() == &button->gameObject()) {
              found.push_back(button);
              break;
            }
        }
      }
    return found;
  }
  bool Covered() {
    Orin::Fade* fade = Orin::Fade::Instance();
    return fade && fade->gameObject().activeInHierarchy() && fade->Alpha() > 0.99f;
  }
  // Something other than black on the drawn frame (a few points across it).
  bool SomethingDrawn() {
    for (float x : {240.0f, 720.0f, 960.0f, 1200.0f, 1680.0f})
      for (float y : {120.0f, 540.0f, 960.0f}) {
        const SDL_Color c = PixelAt({x, y});
        if (c.r + c.g + c.b > 30) return true;
      }
    return false;
  }
  void NoteScreens() {
    const std::string scene = ActiveScene();
    if (scene == "Title") seen.insert("title");
    if (Battle() && Battle()->gameObject().activeInHierarchy()) seen.insert("battle");
    if (Window<Orin::Novel>()) seen.insert(scene == "Title" ? "recollected story" : "story");
    if (Window<Orin::Titles::SelectNovelWindow>()) seen.insert("recollection");
    if (Window<Orin::Titles::SelectAlbumWindow>() || Window<Orin::Album>()) seen.insert("album");
  }

  std::string Details() {
    std::string d;
    if (Orin::Novel* novel = Window<Orin::Novel>())
      d += std::string(", story window") + (novel->autoMode ? " auto" : "") + (novel->Skipping() ? " skipping" : "") +
           (novel->UIHidden() ? " hidden" : "") + (novel->Consuming() ? " consuming" : "");
    return d;
  }

  // --- the storm
  Engine::Vector2 AnyPoint() { return {Uniform(0.0f, 1920.0f), Uniform(0.0f, 1080.0f)}; }
  // Most clicks go where a player would aim, at a control that was showing a moment ago.
  Engine::Vector2 Aim() {
    if (Chance(0.7)) {
      if (aimsLeft-- <= 0) {
        aims.clear();
        for (Engine::Button* b : ReachableButtons()) aims.push_back(Engine::RectTransform::Of(b->gameObject()).worldRect().center());
        aimsLeft = 6;
      }
      if (!aims.empty()) return aims[static_cast<std::size_t>(Uniform(0, static_cast<int>(aims.size()) - 1))];
    }
    return AnyPoint();
  }
  void OneEvent() {
    static constexpr SDL_Keycode Keys[] = {SDLK_RETURN, SDLK_SPACE,    SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_TAB,
                                           SDLK_LEFT,   SDLK_RIGHT,    SDLK_UP,     SDLK_DOWN,      SDLK_a,
                                           SDLK_h,      SDLK_PAGEUP,   SDLK_PAGEDOWN, SDLK_LCTRL,   SDLK_1,
                                           SDLK_q,      SDLK_z};
    const int kind = Uniform(0, 99);
    if (kind < 34) {  // a click, sometimes with frames between down and up
      const Engine::Vector2 at = Aim();
      MouseMove(at);
      MouseButton(at, true, Chance(0.1) ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT);
      if (Chance(0.3)) Frames(Uniform(1, 3));
      MouseButton(at, false);
      MouseButton(at, false, SDL_BUTTON_RIGHT);
    } else if (kind < 42) {  // a drag
      Engine::Vector2 from = Aim(), to = AnyPoint();
      MouseMove(from);
      MouseButton(from, true);
      for (int i = 1; i <= 4; ++i) {
        MouseMove(from + (to - from) * (static_cast<float>(i) / 4));
        Frames(1);
      }
      MouseButton(to, false);
    } else if (kind < 54) {  // a tap, a swipe, a long press or two fingers
      const Engine::Vector2 at = Aim();
      Finger(at, SDL_FINGERDOWN, 1);
      if (Chance(0.2)) Finger(at + Engine::Vector2{40, 0}, SDL_FINGERDOWN, 2);
      if (Chance(0.2)) {
        for (int i = 1; i <= 3; ++i) {
          Finger(at + Engine::Vector2{0, -60.0f * static_cast<float>(i)}, SDL_FINGERMOTION, 1);
          Frames(1);
        }
      }
      Frames(Chance(0.1) ? 40 : Uniform(0, 2));
      Finger(at, SDL_FINGERUP, 2);
      Finger(at, SDL_FINGERUP, 1);
    } else if (kind < 59) {
      MouseMove(AnyPoint());
      Wheel(Chance(0.5) ? 1.0f : -1.0f);
    } else if (kind < 95) {  // a key, pressed or held a while
      const SDL_Keycode key = Keys[Uniform(0, static_cast<int>(std::size(Keys)) - 1)];
      Key(key, true);
      Frames(Chance(0.1) ? Uniform(3, 12) : Uniform(0, 1));
      Key(key, false);
    } else if (kind < 97) {  // the window loses and regains the focus, or the pointer leaves it
      WindowEvent(Chance(0.5) ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_LEAVE);
      Frames(1);
      WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    } else {  // the window is resized
      // Small, as all of it is drawn here: wide, square and a phone held upright.
      static constexpr int Sizes[][2] = {{240, 135}, {160, 160}, {192, 108}, {108, 192}};
      const auto& size = Sizes[Uniform(0, 3)];
      window->SetHeadlessSize(size[0], size[1]);
      WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    }
    Frames(Uniform(0, 1));
  }

  // Whether the game comes back by itself: with no more input, within ten seconds the screen
  // is uncovered and some control can be clicked; then something is drawn and a click at a
  // control reaches it. (No key is pressed to help: on a covered title, Enter would start a
  // chapter, which fades in and hides that the title never would.)
  ::testing::AssertionResult Answers() {
    app->Step(Frame);  // what the storm sent last is handled first
    if (!app->RunUntil([&] { return !Covered() && !ReachableButtons().empty(); }, 100, 0.1)) {
      Orin::TopModal* modal = Orin::TopModal::Instance();
      return ::testing::AssertionFailure()
             << "stuck: scene " << ActiveScene() << ", fade " << (Orin::Fade::Instance() ? Orin::Fade::Instance()->Alpha() : -1)
             << (Covered() ? " covering" : "") << ", input blocker " << (modal && modal->IsShown() ? "held" : "free")
             << ", " << ReachableButtons().size() << " reachable controls" << Details();
    }
    if (!SomethingDrawn()) return ::testing::AssertionFailure() << "the screen is black in " << ActiveScene();
    // Where the window's pixels let a click land: at a small size, a pixel is several canvas
    // units, and the centre of a control near its neighbour may land on the neighbour.
    std::vector<Engine::Button*> buttons;
    for (Engine::Button* b : ReachableButtons()) {
      const Engine::RaycastResult hit = Engine::EventSystem::current()->Raycast(Delivered(Centre(*b)));
      for (Engine::Transform* t = hit.gameObject ? &hit.gameObject->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &b->gameObject()) {
          buttons.push_back(b);
          break;
        }
    }
    if (buttons.empty()) return ::testing::AssertionFailure() << "no control can be clicked in " << ActiveScene() << Details();
    Engine::Button* button = buttons[static_cast<std::size_t>(Uniform(0, static_cast<int>(buttons.size()) - 1))];
    bool clicked = false;
    const auto id = button->onClick.AddListener([&] { clicked = true; });
    const Engine::Vector2 at = Centre(*button);
    MouseMove(at);
    MouseButton(at, true);
    MouseButton(at, false);
    Engine::Ref<Engine::Button> kept(button);
    app->Step(Frame);  // the frame pumps the events
    if (kept) kept->onClick.RemoveListener(id);
    if (!clicked) return ::testing::AssertionFailure() << "a click at " << button->gameObject().name() << " went nowhere";
    return ::testing::AssertionSuccess();
  }

  void StartWithEverythingCleared() {
    // Every chapter and event open, so the storm reaches the recollection and the album too.
    Orin::Files::SaveData::SetChapter1Cleared(true);
    Orin::Files::SaveData::SetChapter2Cleared(true);
    Orin::Files::SaveData::SetChapter3Cleared(true);
    StartAtTitle();
  }
  // The player quits and starts the game again, as the program starts it: a new app on the
  // same data folder, up to its title.
  void StartAgain() {
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    Orin::SpeedBattle::builder.reset();
    Orin::SpeedBattleChapters::SpeedBattleChapter::task.reset();
    app.Restart();
    window = &Engine::WindowModule::Install(*app);
    window->SetHeadlessSize(192, 108);
    input = &Engine::InputModule::Install(*app);
    Engine::EventSystem::Install(*app);
    Orin::GameResources::Register(*app);
    aims.clear();
    aimsLeft = 0;
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return Window<Orin::Title>() && !Covered(); })) << "the title after a new start";
  }

  bool eventsStarted = false;
  std::mt19937 random;
  std::set<std::string> seen;
  std::vector<Engine::Vector2> aims;
  int aimsLeft = 0;
};

// The storm in stretches, each from a new start of the game (a player who quits and comes
// back), so that it passes through every screen. This seed's storm left the title black for
// good: in its sixth stretch the recollection list was closed while the event chosen from it
// faded the screen out (the test below does that on purpose). Seed 38 found the story's.
constexpr std::uint32_t StormSeed = 29;
constexpr int Stretches = 6;
constexpr int EventsPerStretch = 350;

TEST_F(InputStorm, TheGameAnswersWheneverTheStormPauses) {
  const char* seedText = std::getenv("ORIN_STORM_SEED");  // for a longer hunt by hand
  const char* stretchesText = std::getenv("ORIN_STORM_STRETCHES");
  const std::uint32_t seed = seedText ? static_cast<std::uint32_t>(std::atoi(seedText)) : StormSeed;
  const int stretches = stretchesText ? std::atoi(stretchesText) : Stretches;
  ASSERT_TRUE(eventsStarted) << SDL_GetError();
  Seed(seed);
  StartWithEverythingCleared();
  for (int stretch = 0; stretch < stretches; ++stretch) {
    if (stretch > 0) StartAgain();
    for (int event = 1; event <= EventsPerStretch; ++event) {
      OneEvent();
      if (event % 4 == 0) NoteScreens();
      // The storm comes in bursts; whenever it pauses, the game must answer, wherever it is.
      if (Chance(0.05)) {
        window->SetHeadlessSize(192, 108);
        ASSERT_TRUE(Answers()) << "in stretch " << stretch + 1 << " after " << event << " events (seed " << seed << ")";
      }
    }
  }
  for (const char* screen : {"title", "story", "battle", "recollection", "recollected story", "album"})
    EXPECT_TRUE(seen.count(screen)) << "the storm never reached the " << screen;
}

// What the storm found, on its own: the recollection list closed (Cancel) while the event
// chosen from it fades the screen out. The replay ended there, before anything could bring
// the screen back, and the title stayed black for good.
TEST_F(InputStorm, CancelWhileARecollectedEventFadesOutLeavesTheTitleShowing) {
  StartWithEverythingCleared();
  ASSERT_NE(Window<Orin::Title>(), nullptr);
  Window<Orin::Title>()->OnClickedRememberButton();
  Orin::Titles::SelectNovelWindow* list = Opened<Orin::Titles::SelectNovelWindow>();
  ASSERT_NE(list, nullptr);
  Engine::Button* entry = nullptr;
  for (Engine::Button* b : list->gameObject().GetComponentsInChildren<Engine::Button>())
    if (!entry && b->IsInteractable() && b->gameObject().name() == "SelectNovelItem") entry = b;
  ASSERT_NE(entry, nullptr);
  entry->onClick.Invoke();
  Frames(10);
  ASSERT_GT(Orin::Fade::Instance()->Alpha(), 0) << "the event's fade-out has begun";
  Press(KeyCode::Escape);
  EXPECT_TRUE(Answers());
}

// The other black screen the storm found: Back (Page Up) pressed while a story fades out at
// its end went back to a line under a covered screen, where the story then waited, unseen,
// for a click.
TEST_F(InputStorm, BackWhileAStoryFadesOutAtItsEndShowsTheLineAgain) {
  StartWithEverythingCleared();
  ASSERT_NE(Window<Orin::Title>(), nullptr);
  Window<Orin::Title>()->OnClickedChapter1Button();
  ASSERT_TRUE(RunUntil([&] { return Window<Orin::Novel>() && !Covered(); })) << "the chapter's story on screen";
  Orin::Novel* novel = Window<Orin::Novel>();
  Engine::Slider* slider = novel->slider.Get();
  ASSERT_NE(slider, nullptr);
  slider->SetValue(slider->maxValue());  // the story's last line
  app->RunFor(0.5, Frame);
  Press(KeyCode::Return);  // on to the closing fade-out
  ASSERT_TRUE(RunUntil([&] { return Orin::Fade::Instance()->Alpha() > 0.3f; }, 3)) << "the story fades out";
  Press(KeyCode::PageUp);
  EXPECT_TRUE(Answers());
  EXPECT_NE(Window<Orin::Novel>(), nullptr) << "back in the story";
}

}  // namespace
}  // namespace GameTesting
