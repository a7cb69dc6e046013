/*
 * Drives the settings window mostly through simulated clicks and checks what reaches the stored
 * Config, the mixer and the live settings. The fixture registers the window templates, builds a
 * small table in memory and loads an empty scene; a test then stores settings if it needs them,
 * calls Open and acts on the view. Open has to come before OpenLanguageDialog, which clicks a
 * button of the view that Open kept. Some tests set the mixer to -3 dB by hand: whether that value
 * survives tells if the settings were applied. Restarting the app shows what was really written.
 */
#include "orin/screens/ConfigView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "orin/config/Config.h"
#include "orin/localization/Localization.h"
#include "orin/novels/Setting.h"
#include "orin/sound/MixerManager.h"
#include "orin/ui/SelectDialog.h"
#include "orin/screens/CreditWindow.h"
#include "support/PointerInput.h"
#include "support/TestApp.h"

namespace Orin {
namespace {

using Files::Config;

// Builds a table with one key and one column per language, each cell holding that language's code
// name. The list of codes decides how many languages the window finds. Calling it again replaces
// the earlier table, which the test with a single language relies on.
void MakeLocalization(const std::vector<LanguageCode>& codes) {
  auto keys = std::make_shared<const Localizations::Table::Keys>(Localizations::Table::Keys{"Config.Music"});
  auto columns = std::make_shared<Localizations::Table::Columns>();
  for (LanguageCode code : codes)
    columns->push_back({code, std::make_shared<const std::vector<std::optional<std::string>>>(
                                  std::vector<std::optional<std::string>>{LanguageCodeName(code)})});
  Localizations::Table table(keys, columns);
  // The function captures the table by value, so it can still be called after this helper has
  // returned.
  Localization::Create([table] { return std::optional<Localizations::Table>(table); }, LanguageCode::Japanese);
  Localization::SetCurrentLanguage(LanguageCode::Japanese);
}

Engine::Vector2 CentreOf(const Engine::Component& c) {
  auto corners = Engine::RectTransform::Of(c.gameObject()).GetWorldCorners();
  return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

// The first T in the active scene, or nullptr.
template <class T>
T* FindInScene(Engine::App& app) {
  // Null is a useful answer here: tests take it as proof that a window has closed.
  for (Engine::GameObject* root : app.scenes().GetActiveScene()->GetRootObjects())
    for (T* t : root->GetComponentsInChildren<T>()) return t;
  return nullptr;
}

// The dialog's choice buttons, in order.
std::vector<Engine::Button*> Choices(SelectDialog& dialog) {
  std::vector<Engine::Button*> out;
  // Picking by object name leaves out other buttons of the dialog, so index 0 is the first
  // language.
  for (Engine::Button* b : dialog.gameObject().GetComponentsInChildren<Engine::Button>())
    if (b->gameObject().name() == "Choice") out.push_back(b);
  return out;
}

// The mixer holds decibels, not the 0 to 1 of the settings: full volume reads 0.
float MusicLevel() {
  float db = 0;
  MixerManager::Instance()->musicVolume()->GetFloat("Volume", db);
  return db;
}

class ConfigViewTest : public ::testing::Test {
 protected:
  ConfigViewTest() {
    auto& resources = app->resources();
    resources.Register<MixerManager>("MixerManager", [] { return MixerManager::Create(); });
    resources.RegisterTemplate(ConfigView::WindowName, ConfigView::Build);
    resources.RegisterTemplate(CreditWindow::WindowName, CreditWindow::Build);
    resources.RegisterTemplate(SelectDialog::AssetName, SelectDialog::BuildTemplate);
    MakeLocalization({LanguageCode::Japanese, LanguageCode::English, LanguageCode::ChineseSimplified});
    app.LoadEmptyScene();
  }

  // Opens the settings window as the title does, and lets it finish opening.
  ConfigView& Open() {
    // The view is taken from the instantiated root itself, so no search of the scene is needed.
    // The frames let the opening animation end, because tests click on positions taken from the
    // finished layout.
    Engine::GameObject* root = Engine::Resources::Load<Engine::Template>(ConfigView::WindowName)->Instantiate();
    app->RunFrames(20);
    view = Engine::Ref<ConfigView>(root->GetComponent<ConfigView>());
    return *view;
  }
  SelectDialog* OpenLanguageDialog() {
    pointer.Click(CentreOf(*view->selectLanguageButton));
    app->RunFrames(20);
    return FindInScene<SelectDialog>(*app);
  }
  // A stored setting, as if from an earlier run.
  static void StoreSettings(float music, float sound, LanguageCode language) {
    // Saving also clears the modified mark, so a later Modified() reports just what the window
    // did.
    Config& config = Config::Instance();
    config.SetMusic(music);
    config.SetSound(sound);
    config.SetLanguage(language);
    config.Save();
  }

  Testing::TestApp app;
  // Built from app, so it has to stay declared after it.
  Testing::PointerInput pointer{*app};
  // Turns false once the view is destroyed, which lets a test ask whether the window is gone
  // without touching a dead object.
  Engine::Ref<ConfigView> view;
};

TEST_F(ConfigViewTest, OpeningShowsTheSettingsAndChangesNone) {
  StoreSettings(0.3f, 0.6f, LanguageCode::Japanese);
  MixerManager::Instance()->SetMusicVolume(-3.0f);  // so a stray apply would show
  ConfigView& v = Open();
  const Config& config = Config::Instance();
  EXPECT_FALSE(config.Modified());
  EXPECT_FLOAT_EQ(config.Music(), 0.3f);
  // Moving a slider writes to Config, so filling the sliders on opening could mark the settings as
  // modified; the checks above rule that out. Voice, auto play and glasses were not stored and
  // show their defaults.
  EXPECT_FLOAT_EQ(v.musicSlider->normalizedValue(), 0.3f);
  EXPECT_FLOAT_EQ(v.seSlider->normalizedValue(), 0.6f);
  EXPECT_FLOAT_EQ(v.voiceSlider->normalizedValue(), 1.0f);
  EXPECT_FLOAT_EQ(v.autoPlaySlider->normalizedValue(), 0.0f);
  EXPECT_FALSE(v.glassesToggle->isOn());
  EXPECT_EQ(MusicLevel(), -3.0f);
  EXPECT_TRUE(v.selectLanguageButton->gameObject().activeInHierarchy());
  EXPECT_EQ(v.window->transform().localScale().x, 1.0f);  // opened
}

TEST_F(ConfigViewTest, TheMiddleOfTheMusicSliderIsOneHalfWhateverItsRange) {
  ConfigView& v = Open();
  Engine::Slider& music = *v.musicSlider;
  pointer.Click(CentreOf(music));
  EXPECT_FLOAT_EQ(Config::Instance().Music(), 0.5f);
  // A plain halving of the amplitude would be about -6.02 dB, so this figure pins the mixer's own
  // volume curve.
  EXPECT_NEAR(MusicLevel(), -6.928f, 1e-3);  // applied while the slider moves
  EXPECT_TRUE(Config::Instance().Modified());

  struct Range {
    float minimum, maximum;
  };
  // The setting takes the slider's normalized value, not its raw one: the middle of -20 to 20 is 0
  // and that of 5 to 6 is 5.5, and both must store 0.5.
  for (const Range& r : std::vector<Range>{{0, 1}, {-20, 20}, {5, 6}, {0, 10}}) {
    SCOPED_TRACE(r.maximum);
    music.SetMinValue(r.minimum);
    music.SetMaxValue(r.maximum);
    // Going to the minimum first moves the value away from the middle, so the 0.5 checked below
    // comes from this range and is not left over from the one before.
    music.SetValue(r.minimum);
    music.SetValue((r.minimum + r.maximum) / 2);
    EXPECT_FLOAT_EQ(Config::Instance().Music(), 0.5f);
  }
}

TEST_F(ConfigViewTest, OneLanguageHidesTheLanguageButton) {
  // Replaces the fixture's table before the window opens, so the view is built with a single
  // language.
  MakeLocalization({LanguageCode::Japanese});
  ConfigView& v = Open();
  EXPECT_FALSE(v.selectLanguageButton->gameObject().activeInHierarchy());
}

TEST_F(ConfigViewTest, ChoosingALanguageAppliesItAndMarksOnlyAChange) {
  StoreSettings(1, 1, LanguageCode::Japanese);
  Open();
  // Set after opening, so that the return to 0 dB further down can only come from the choice in
  // the dialog.
  MixerManager::Instance()->SetMusicVolume(-3.0f);

  SelectDialog* dialog = OpenLanguageDialog();
  ASSERT_TRUE(dialog);
  std::vector<std::string> labels;
  for (Engine::Button* b : Choices(*dialog)) labels.push_back(b->GetComponentInChildren<Engine::Label>()->text());
  // The order matters to the clicks below: index 0 is Japanese, which is already set, and index 1
  // is English. There are four choices although the fixture's table has three columns.
  EXPECT_EQ(labels, (std::vector<std::string>{"日本語", "English", "简体中文", "繁体中文"}));

  pointer.Click(CentreOf(*Choices(*dialog).at(0)));  // the language already set
  app->RunFrames(5);
  EXPECT_FALSE(Config::Instance().Modified());
  EXPECT_EQ(MusicLevel(), 0.0f);  // the settings were applied all the same

  dialog = OpenLanguageDialog();
  ASSERT_TRUE(dialog);
  pointer.Click(CentreOf(*Choices(*dialog).at(1)));
  app->RunFrames(5);
  EXPECT_TRUE(Config::Instance().Modified());
  EXPECT_EQ(Config::Instance().Language(), LanguageCode::English);
  EXPECT_EQ(Localization::CurrentLanguage(), LanguageCode::English);
}

TEST_F(ConfigViewTest, CancellingTheLanguageChoiceChangesNothing) {
  StoreSettings(1, 1, LanguageCode::Japanese);
  Open();
  MixerManager::Instance()->SetMusicVolume(-3.0f);
  SelectDialog* dialog = OpenLanguageDialog();
  ASSERT_TRUE(dialog);
  dialog->OnCanceled();
  app->RunFrames(20);
  EXPECT_FALSE(FindInScene<SelectDialog>(*app));
  EXPECT_FALSE(Config::Instance().Modified());
  EXPECT_EQ(Config::Instance().Language(), LanguageCode::Japanese);
  // Unlike choosing the language already set, cancelling applies nothing, so the -3 dB stays.
  EXPECT_EQ(MusicLevel(), -3.0f);
}

// No setting is touched here, so the write on closing is due to the missing file and not to a
// change.
TEST_F(ConfigViewTest, ClosingAfterTheFirstStartWritesTheSettings) {
  ConfigView& v = Open();
  ASSERT_TRUE(Config::Instance().FileNotFound());
  ASSERT_FALSE(Engine::PlayerPrefs::HasKey(Config::Filename));
  pointer.Click(CentreOf(*v.gameObject().Find("Window/CloseButton")->GetComponent<Engine::Button>()));
  app->RunFrames(20);
  EXPECT_TRUE(Engine::PlayerPrefs::HasKey(Config::Filename));
  EXPECT_FALSE(Config::Instance().FileNotFound());
  EXPECT_FALSE(view);  // closed and gone
  // Config is read again from the store, which shows that the file was written and not just that
  // the flag was cleared.
  app.Restart();
  EXPECT_FALSE(Config::Instance().FileNotFound());  // the next start does not open the settings
}

TEST_F(ConfigViewTest, TheStoryTextButtonSwitchesBetweenJapaneseAndTheInterfaceLanguageAndIsStored) {
  ConfigView& v = Open();
  Engine::Button& button = *v.storyTextButton;
  auto caption = [&] { return button.gameObject().GetComponentInChildren<Engine::Label>()->text(); };
  EXPECT_EQ(caption(), "日本語");
  EXPECT_FALSE(Novels::Setting::storyTextInInterfaceLanguage);
  pointer.Click(CentreOf(button));
  app->RunFrames(2);
  EXPECT_TRUE(Config::Instance().StoryTextInInterfaceLanguage());
  EXPECT_TRUE(Novels::Setting::storyTextInInterfaceLanguage);  // applied at once
  EXPECT_NE(caption(), "日本語");
  pointer.Click(CentreOf(*v.gameObject().Find("Window/CloseButton")->GetComponent<Engine::Button>()));
  app->RunFrames(20);
  // Cleared by hand before the restart, so the true value found afterwards must come from the
  // stored setting.
  Novels::Setting::storyTextInInterfaceLanguage = false;
  app.Restart();
  EXPECT_TRUE(Config::Instance().StoryTextInInterfaceLanguage());  // stored, and applied on reading
  EXPECT_TRUE(Novels::Setting::storyTextInInterfaceLanguage);
  // This static outlives the test, so it is put back for the next one.
  Novels::Setting::storyTextInInterfaceLanguage = false;
}

TEST_F(ConfigViewTest, TheCreditsOpenAtTheTopAboveTheSettingsAndClose) {
  ConfigView& v = Open();
  pointer.Click(CentreOf(*v.gameObject().Find("Window/CreditButton")->GetComponent<Engine::Button>()));
  app->RunFrames(20);
  auto* credits = FindInScene<CreditWindow>(*app);
  ASSERT_TRUE(credits);
  EXPECT_EQ(credits->caption->text(), "クレジット");
  // Searching for the names leaves the rest of the credits text free to change.
  EXPECT_NE(credits->text->text().find("FreeType"), std::string::npos);
  EXPECT_NE(credits->text->text().find("SIL Open Font License"), std::string::npos);
  EXPECT_FLOAT_EQ(credits->window->verticalNormalizedPosition(), 1.0f);
  credits->OnCanceled();
  app->RunFrames(20);
  EXPECT_FALSE(FindInScene<CreditWindow>(*app));
  EXPECT_TRUE(view);  // the settings stay
}

// A bare app without the fixture has no credits template registered. Instantiate still returns a
// task, and the failure comes out when its result is read. The limit of 100 keeps the test from
// hanging if the task never completes.
TEST(CreditWindow, AMissingWindowFailsItsTaskAndLeavesTheRestAlone) {
  Testing::TestApp app;
  app.LoadEmptyScene();
  auto task = CreditWindow::Instantiate(LocalizationKey::CreateRaw("c"), LocalizationKey::CreateRaw("t"));
  app->RunUntil([&] { return task.IsCompleted(); }, 100);
  EXPECT_THROW(task.Result(), std::runtime_error);
}

}  // namespace
}  // namespace Orin
