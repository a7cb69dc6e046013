// The phone's layout, on the game as it ships: on every screen and window every control a tap
// can reach takes a fingertip's tap (a region of at least 132 × 132 canvas units, 44 CSS pixels
// on a phone held sideways) and no two controls share a spot; the keys still reach them all.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "GameByKeys.h"
#include "engine/audio/AudioModule.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TouchTargets.h"
#include "orin/input/KeyNavigator.h"
#include "orin/novels/Novel.h"
#include "orin/novels/NovelHistory.h"
#include "orin/novels/NovelInput.h"
#include "engine/render/Sprite.h"
#include "orin/screens/Album.h"
#include "orin/screens/ConfigView.h"
#include "orin/screens/CreditWindow.h"
#include "orin/screens/SelectAlbumWindow.h"
#include "orin/screens/SelectNovelWindow.h"
#include "orin/screens/Title.h"
#include "orin/localization/LocalizationKey.h"
#include "orin/ui/NoticeDialog.h"
#include "orin/ui/SelectDialog.h"
#include "orin/ui/YesNoDialog.h"

namespace GameTesting {
namespace {

using Engine::KeyCode;
using Engine::TouchTargets::FingerSize;

// A question and a notice, asked as the game asks them.
Engine::Task<> AskAndTell() {
  auto question = co_await Orin::YesNoDialog::Instantiate();
  if (question)
    co_await question->Show(Orin::LocalizationKey::CreateRaw("確認"), Orin::LocalizationKey::CreateRaw("タイトルに戻りますか？"),
                            Orin::LocalizationKey::CreateRaw("はい"), Orin::LocalizationKey::CreateRaw("いいえ"));
  auto notice = co_await Orin::NoticeDialog::Instantiate();
  if (notice) co_await notice->Show(Orin::LocalizationKey::CreateRaw("結果"), Orin::LocalizationKey::CreateRaw("勝ち"));
}

class PhoneLayout : public GameByKeys {
 protected:
  PhoneLayout() {
    Engine::TouchTargets::SetSmallTouchScreen(true);
    // The clips' loader, as the game has it: her lines have their voices, and the history
    // gives them their voice buttons.
    Engine::AudioOptions audio;
    audio.openDevice = false;
    Engine::AudioModule::Install(*app, audio);
  }
  ~PhoneLayout() override { Engine::TouchTargets::SetSmallTouchScreen(false); }

  // Every control a tap reaches on the screen now: a fingertip's region each, none over another
  // (but where they are drawn over one another, as a catcher of clicks under a row).
  void ExpectFingerSized(const std::string& screen, std::size_t atLeast = 1) {
    SCOPED_TRACE(screen);
    const auto regions = Engine::TouchTargets::Regions();
    EXPECT_GE(regions.size(), atLeast) << "controls";
    auto apart = [](const Engine::Rect& a, const Engine::Rect& b) {
      return a.xMax() <= b.xMin() + 0.01f || b.xMax() <= a.xMin() + 0.01f || a.yMax() <= b.yMin() + 0.01f ||
             b.yMax() <= a.yMin() + 0.01f;
    };
    for (std::size_t i = 0; i < regions.size(); ++i) {
      const auto& r = regions[i];
      const std::string name = r.control->gameObject().name();
      if (r.clipped) continue;  // scrolled partly out of its list's view: whole once scrolled in
      EXPECT_GE(r.region.width, FingerSize - 0.01f) << name << " is " << r.region.width << " wide";
      EXPECT_GE(r.region.height, FingerSize - 0.01f) << name << " is " << r.region.height << " high";
    }
    for (std::size_t i = 0; i < regions.size(); ++i) {
      const auto& r = regions[i];
      const std::string name = r.control->gameObject().name();
      for (std::size_t j = i + 1; j < regions.size(); ++j)
        if (apart(r.drawn, regions[j].drawn)) {
          EXPECT_TRUE(apart(r.region, regions[j].region)) << name << " takes taps of " << regions[j].control->gameObject().name();
        }
    }
  }
  Orin::KeyNavigator* FrontNavigator(Engine::GameObject& window) { return window.GetComponentInChildren<Orin::KeyNavigator>(); }
  Orin::KeyNavigator* TitleNavigator() { return Testing::FindInScene<Orin::KeyNavigator>(*app, "Title"); }
  // Presses the control of that name by keys: Tab until it is framed, then Enter.
  void PressByKeys(Orin::KeyNavigator* nav, const std::string& name) {
    ASSERT_NE(nav, nullptr);
    for (int i = 0; i < 16 && !(nav->selected() && nav->selected()->gameObject().name() == name); ++i) Press(KeyCode::Tab);
    ASSERT_TRUE(nav->selected() && nav->selected()->gameObject().name() == name) << name << " is not reached by Tab";
    Press(KeyCode::Return);
  }
  void BackToTitle() {
    for (int i = 0; i < 4 && (Window<Orin::ConfigView>() || Window<Orin::Titles::SelectNovelWindow>() ||
                              Window<Orin::Titles::SelectAlbumWindow>());
         ++i) {
      Press(KeyCode::Escape);
      app->RunFor(0.5, Frame);
    }
  }
};

TEST_F(PhoneLayout, EveryScreensControlsTakeAFingertipsTap) {
  StartAtTitle();
  app->RunFor(1, Frame);  // the title's fade
  ExpectFingerSized("title", 6);
  PressByKeys(TitleNavigator(), "ConfigButton");
  Orin::ConfigView* settings = Opened<Orin::ConfigView>();
  ASSERT_NE(settings, nullptr);
  ExpectFingerSized("settings", 11);
  PressByKeys(FrontNavigator(settings->gameObject()), "LanguageButton");
  ASSERT_NE(Opened<Orin::SelectDialog>(), nullptr);
  ExpectFingerSized("language list", 4);
  Press(KeyCode::Escape);
  ASSERT_TRUE(RunUntil([&] { return !Window<Orin::SelectDialog>(); }, 3));
  PressByKeys(FrontNavigator(settings->gameObject()), "CreditButton");
  ASSERT_NE(Opened<Orin::CreditWindow>(), nullptr);
  ExpectFingerSized("credits");
  Press(KeyCode::Escape);
  ASSERT_TRUE(RunUntil([&] { return !Window<Orin::CreditWindow>(); }, 3));
  Press(KeyCode::Escape);
  ASSERT_TRUE(RunUntil([&] { return !Window<Orin::ConfigView>(); }, 3));
  app->RunFor(0.5, Frame);

  for (const char* list : {"RememberButton", "AlbumButton"}) {
    PressByKeys(TitleNavigator(), list);
    if (Opened<Orin::YesNoDialog>(0.5)) Press(KeyCode::Return);
    app->RunFor(0.5, Frame);
    ExpectFingerSized(list);
    BackToTitle();
  }

  // The album's viewer, in the middle of three stills (so it can page both ways).
  auto still = Engine::Resources::Load<Engine::Sprite>("title/backdrop");
  Orin::Album::Instantiate({still, still, still}, 1).Forget();
  ASSERT_NE(Opened<Orin::Album>(), nullptr);
  ExpectFingerSized("album viewer", 3);
  Press(KeyCode::Escape);
  ASSERT_TRUE(RunUntil([&] { return !Window<Orin::Album>(); }, 3));

  AskAndTell().Forget();
  ASSERT_NE(Opened<Orin::YesNoDialog>(), nullptr);
  ExpectFingerSized("question", 2);
  Press(KeyCode::Escape);
  ASSERT_NE(Opened<Orin::NoticeDialog>(), nullptr);
  ExpectFingerSized("notice", 1);
  Press(KeyCode::Escape);
  ASSERT_TRUE(RunUntil([&] { return !Window<Orin::NoticeDialog>(); }, 3));

  PressByKeys(TitleNavigator(), "Chapter1Button");
  ASSERT_NE(Opened<Orin::Novel>(), nullptr);
  app->RunFor(3, Frame);
  ExpectFingerSized("story", 7);
  {
    // The keys reach the whole row where it stands: Down frames it, Right walks along it.
    auto* row = Window<Orin::Novel>()->gameObject().GetComponentInChildren<Orin::NovelRowNavigator>();
    ASSERT_NE(row, nullptr);
    Press(KeyCode::DownArrow);
    ASSERT_TRUE(row->InRow());
    std::set<std::string> framed;
    for (int i = 0; i < 8 && row->selected(); ++i) {
      framed.insert(row->selected()->gameObject().name());
      // A step of the seek bar is taken by Right too: past it by Tab.
      Press(row->selected()->gameObject().name() == "Slider" ? KeyCode::Tab : KeyCode::RightArrow);
    }
    EXPECT_EQ(framed, (std::set<std::string>{"AutoButton", "RevertButton", "HistoryButton", "Slider", "HideUIButton",
                                              "CopyButton", "ConfigButton"}));
    Press(KeyCode::Escape);
    EXPECT_FALSE(row->InRow());
  }
  for (int line = 0; line < 8; ++line) {  // a few lines read, for the history
    Press(KeyCode::Return);
    Press(KeyCode::Return);
    app->RunFor(0.5, Frame);
  }
  Press(KeyCode::L);
  app->RunFor(0.5, Frame);
  ExpectFingerSized("history", 3);
  Press(KeyCode::Escape);
  app->RunFor(0.5, Frame);

  ASSERT_NE(StartBattle(), nullptr);
  ExpectFingerSized("battle", 3);
}

}  // namespace
}  // namespace GameTesting
