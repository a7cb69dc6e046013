// The settings and credits windows drawn by the real renderer with the game's own table and
// fonts, in Japanese and in English, and the music's level followed through the real mixer
// while the music slider moves. With $ORIN_SETTINGS_SHOTS set to a folder, the drawings are
// written there as PNGs for looking at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "orin/config/Config.h"
#include "orin/localization/Localization.h"
#include "orin/localization/LocalizationInitializer.h"
#include "orin/localization/TableAsset.h"
#include "orin/sound/MixerManager.h"
#include "orin/ui/SelectDialog.h"
#include "orin/ui/Style.h"
#include "orin/screens/ConfigView.h"
#include "orin/screens/CreditWindow.h"
#include "support/PointerInput.h"
#include "support/TestApp.h"

namespace Orin {
namespace {

using Files::Config;

// Corners 0 and 2 lie diagonally opposite, so their mean is the middle: (100, 40) and (300, 80)
// give (200, 60). The result is used directly as a pointer position.
Engine::Vector2 CentreOf(Engine::GameObject& o) {
  auto corners = Engine::RectTransform::Of(o).GetWorldCorners();
  return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

template <class T>
T* FindInScene(Engine::App& app) {
  // Roots are searched in order and the inner loop returns on its first pass, so the first match
  // wins. Null means that no T is in the active scene, which the tests also use to see that a
  // window has gone.
  for (Engine::GameObject* root : app.scenes().GetActiveScene()->GetRootObjects())
    for (T* t : root->GetComponentsInChildren<T>()) return t;
  return nullptr;
}

// Sets up the windows with the real localization. The reader for the table and the window
// templates are registered before the initializer runs and before a test calls Open. A test that
// draws must call InstallWindow before Shot; the sound test draws nothing and leaves window null.
class ConfigViewLook : public ::testing::Test {
 protected:
  ConfigViewLook() {
    auto& resources = app->resources();
    resources.RegisterFileType<Localizations::TableAsset>({".json"}, "TableAsset", Localizations::TableAsset::Read);
    resources.Register<MixerManager>("MixerManager", [] { return MixerManager::Create(); });
    resources.RegisterTemplate(ConfigView::WindowName, ConfigView::Build);
    resources.RegisterTemplate(CreditWindow::WindowName, CreditWindow::Build);
    resources.RegisterTemplate(SelectDialog::AssetName, SelectDialog::BuildTemplate);
    Localizations::LocalizationInitializer::Initialize();
    // A felt table behind, as the title will be.
    app->scenes().Register("Behind", [](Engine::Scene& scene) {
      auto* root = Engine::GameObject::CreateRoot(scene, "Table");
      root->AddComponent<Engine::Canvas>();
      auto* felt = root->CreateChild("Felt");
      Engine::RectTransform::Of(*felt).StretchToParent();
      felt->AddComponent<Engine::Image>()->SetColor(Style::Felt);
    });
    app->scenes().LoadScene("Behind", Engine::LoadSceneMode::Single);
  }

  // Instantiates the registered template and then searches the active scene for the view, so an
  // earlier settings window has to be gone before this is called again.
  ConfigView& Open() {
    Engine::Resources::Load<Engine::Template>(ConfigView::WindowName)->Instantiate();
    app->RunFrames(8);  // the opening animation
    return *FindInScene<ConfigView>(*app);
  }
  // Full size when the drawings are kept; small otherwise, as software drawing is slow.
  void InstallWindow() {
    window = &Engine::WindowModule::Install(*app);
    if (ShotFolder()) window->SetHeadlessSize(1920, 1080);
    else window->SetHeadlessSize(480, 270);
  }
  static const char* ShotFolder() {
    // A variable set to an empty string counts as unset.
    const char* folder = std::getenv("ORIN_SETTINGS_SHOTS");
    return folder && *folder ? folder : nullptr;
  }
  // Draws a frame, and writes it when asked to.
  void Shot(const std::string& name) {
    // The frame runs even when no folder is given, so the windows are still drawn in an ordinary
    // run and only the writing is left out.
    app->RunFrames(1);
    const char* folder = ShotFolder();
    if (!folder) return;
    const std::filesystem::path path = std::filesystem::path(folder) / (name + ".png");
    // A failed assertion leaves this helper but not the test that called it, so the remaining
    // shots are still taken.
    ASSERT_TRUE(window->Screenshot(path)) << path;
  }
  static std::string LabelText(ConfigView& v, const std::string& path) {
    return v.gameObject().Find(path)->GetComponent<Engine::Label>()->text();
  }

  Testing::TestApp app;
  Engine::WindowModule* window = nullptr;
};

TEST_F(ConfigViewLook, TheWindowsInJapaneseAndInEnglish) {
  InstallWindow();
  struct Case {
    LanguageCode language;
    const char* suffix;
    const char* music;
    const char* close;
  };
  for (const Case& c : std::vector<Case>{{LanguageCode::Japanese, "ja", "音楽", "閉じる"},
                                         {LanguageCode::English, "en", "Music", "Close"}}) {
    SCOPED_TRACE(c.suffix);
    Config& config = Config::Instance();
    config.SetLanguage(c.language);
    config.SetMusic(0.8f);
    config.SetAutoPlaySpeed(0.35f);
    // Applied before the window opens, so that its labels are built in the language of this case.
    config.Apply();
    ConfigView& v = Open();
    EXPECT_EQ(LabelText(v, "Window/MusicLabel"), c.music);
    EXPECT_EQ(LabelText(v, "Window/CloseButton/Caption"), c.close);
    Shot(std::string("settings_") + c.suffix);

    Engine::GameObject* creditButton = v.gameObject().Find("Window/CreditButton");
    Testing::PointerInput pointer(*app);
    pointer.Click(CentreOf(*creditButton));
    app->RunFrames(8);
    CreditWindow* credits = FindInScene<CreditWindow>(*app);
    ASSERT_TRUE(credits);
    Shot(std::string("credits_top_") + c.suffix);
    // Position 0 is the end of the text and 1 its top, where the window opens.
    credits->window->SetVerticalNormalizedPosition(0);
    app->RunFrames(2);
    // Scrolled to its end, the text's last line sits inside the viewport.
    auto textCorners = Engine::RectTransform::Of(credits->text->gameObject()).GetWorldCorners();
    // Corner 0 is a bottom corner, so equal heights mean that the lower edges of text and viewport
    // meet. One unit of difference is allowed for rounding.
    auto viewCorners = credits->window->viewport()->GetWorldCorners();
    EXPECT_NEAR(textCorners[0].y, viewCorners[0].y, 1.0f);
    Shot(std::string("credits_end_") + c.suffix);

    // The credits lie above the settings and are closed first. Both windows get frames to finish
    // closing, and the assertion below makes sure that the next language does not find this view
    // again.
    credits->OnCanceled();
    app->RunFrames(8);
    v.OnClickedCloseButton();
    app->RunFrames(8);
    ASSERT_FALSE(FindInScene<ConfigView>(*app));
  }
}

// The mean square of a capture.
double Power(const std::vector<float>& samples) {
  // The sum is kept in double so that many small squares are not lost. An empty capture gives 0
  // instead of dividing by zero.
  double sum = 0;
  for (float s : samples) sum += static_cast<double>(s) * s;
  return samples.empty() ? 0 : sum / static_cast<double>(samples.size());
}

TEST_F(ConfigViewLook, MovingTheMusicSliderChangesTheMusicsLevel) {
  Engine::AudioModule* audio = &Engine::AudioModule::Install(*app);
  // A steady tone through the music mixer stands in for a piece.
  std::vector<float> tone(48000);
  // One second at 48 kHz holds exactly 440 whole waves, so the loop joins smoothly and the level
  // stays steady wherever a capture starts.
  for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = 0.5f * std::sin(2 * 3.14159265 * 440 * i / 48000.0);
  auto* player = Engine::GameObject::CreateRoot(*app->scenes().GetActiveScene(), "Music");
  auto* source = player->AddComponent<Engine::AudioSource>();
  source->SetClip(Engine::AudioClip::Create("tone", tone, 1, 48000));
  source->SetLoop(true);
  // The slider acts on the music mixer, so a source outside this group would not follow it.
  source->SetOutputAudioMixerGroup(MixerManager::Instance()->musicGroup());
  source->Play();

  ConfigView& v = Open();
  // Returns the level in decibels over twelve frames. The mean square is already a power, hence 10
  // and not 20 before the logarithm. The 1e-30 keeps pure silence finite, at -300 dB.
  auto level = [&] {
    app->RunFrames(2);  // let a change settle
    audio->StartCapture();
    app->RunFrames(12);
    return 10 * std::log10(Power(audio->TakeCapture()) + 1e-30);
  };
  // Later levels are compared with this one, so the loudness of the tone itself cancels out.
  const double full = level();
  Testing::PointerInput pointer(*app);
  Engine::Slider& music = *v.musicSlider;
  pointer.Click(CentreOf(music.gameObject()));
  ASSERT_FLOAT_EQ(Config::Instance().Music(), 0.5f);
  const double half = level();
  EXPECT_NEAR(half - full, MixerManager::VolumeToDecibel(0.5f), 0.5);

  auto corners = Engine::RectTransform::Of(music.gameObject()).GetWorldCorners();
  // The drag ends 40 units beyond the slider's left edge, so the value is held at its minimum and
  // the music setting is exactly 0.
  pointer.Drag(CentreOf(music.gameObject()), {corners[0].x - 40, CentreOf(music.gameObject()).y});
  ASSERT_EQ(Config::Instance().Music(), 0.0f);
  EXPECT_LT(level() - full, -70.0);
}

}  // namespace
}  // namespace Orin
