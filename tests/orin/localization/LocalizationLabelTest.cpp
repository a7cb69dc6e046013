/*
 * Checks when the text and font size on screen follow the localisation. The fixture installs a
 * loader and a canvas, and Make builds a label that looks up its key when it is activated; the
 * first lookup loads the table and turns the starting Japanese into English. Later language
 * changes reach active labels through ForceRefresh and inactive ones when they are shown again.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "orin/localization/FontSizeSetter.h"
#include "orin/localization/Localization.h"
#include "orin/localization/LocalizationLabel.h"
#include "orin/localization/Sheet.h"
#include "support/TestApp.h"

using namespace Orin;
using namespace Orin::Localizations;

namespace {

// A screen with labels over a Japanese/English table; the table's first use picks English,
// as the game's start-up would on an English system.
struct Screen : ::testing::Test {
  Testing::TestApp app;
  Engine::GameObject* canvas = nullptr;

  void SetUp() override {
    Localization::Create(
        [] {
          Sheet sheet;
          sheet.items.push_back({"Config.Close", {{"Japanese", "閉じる"}, {"English", "Close"}}});
          sheet.items.push_back({"Title.Quit", {{"Japanese", "終了"}, {"English", "Quit"}}});
          sheet.items.push_back({"ja.only", {{"Japanese", "日本語"}}});
          // Runs inside the first lookup, before the table is returned, so that lookup already
          // reads English although Create was given Japanese.
          Localization::SetCurrentLanguage(LanguageCode::English);
          return std::optional<Table>(sheet.ToTable(std::vector{LanguageCode::Japanese, LanguageCode::English}));
        },
        LanguageCode::Japanese);
    canvas = Engine::GameObject::CreateRoot(app.LoadEmptyScene(), "Canvas");
    canvas->AddComponent<Engine::Canvas>();
  }
  // Activation comes last because the label reads its key when it is enabled. With active false
  // the text stays empty until a test shows the object.
  Engine::Label* Make(const std::string& key, bool active = true) {
    Engine::GameObject* o = canvas->CreateChild(key);
    Engine::RectTransform::Of(*o).SetSizeDelta({400, 60});
    o->SetActive(false);  // as a screen is built: fields are set before the label wakes
    auto* label = o->AddComponent<Engine::Label>();
    o->AddComponent<LocalizationLabel>()->key = key;
    o->SetActive(active);
    return label;
  }
};

TEST_F(Screen, LabelsShowTheirKeyWhenEnabledAndFollowForceRefresh) {
  Engine::Label* close = Make("Config.Close");
  EXPECT_EQ(close->text(), "Close") << "the first text already follows the default language";
  Engine::Label* quit = Make("Title.Quit", false);
  Engine::Label* jaOnly = Make("ja.only");
  EXPECT_EQ(jaOnly->text(), "") << "a text the language lacks shows nothing";

  Localization::SetCurrentLanguage(LanguageCode::Japanese);
  EXPECT_EQ(close->text(), "Close") << "setting the language alone changes no text";
  Localization::ForceRefresh();
  EXPECT_EQ(close->text(), "閉じる");
  EXPECT_EQ(jaOnly->text(), "日本語");
  EXPECT_EQ(quit->text(), "") << "an inactive label is not reached";

  quit->gameObject().SetActive(true);
  EXPECT_EQ(quit->text(), "終了") << "it reads the new language when it is shown";

  // While inactive, close misses the refresh and keeps its Japanese text although the language is
  // English; enabling it looks the key up again.
  close->gameObject().SetActive(false);
  Localization::SetCurrentLanguage(LanguageCode::English);
  Localization::ForceRefresh();
  EXPECT_EQ(close->text(), "閉じる");
  EXPECT_EQ(quit->text(), "Quit");
  close->gameObject().SetActive(true);
  EXPECT_EQ(close->text(), "Close");
}

TEST_F(Screen, ADestroyedLabelIsNoLongerRefreshed) {
  Engine::Label* close = Make("Config.Close");
  Engine::Object::Destroy(&close->gameObject());
  // A frame runs so that the destruction is complete before the refresh goes round the labels.
  app->Step(1.0 / 60);
  Localization::SetCurrentLanguage(LanguageCode::Japanese);
  EXPECT_NO_THROW(Localization::ForceRefresh());
}

TEST_F(Screen, FontSizeFollowsTheLanguageAtTheFirstFrameOnly) {
  Engine::Label* label = Make("Title.Quit");
  // The object is already active, so the sizes are set after the component is added; they are read
  // at the first frame, which is late enough. Make has looked up a text by then, so the language
  // is English and 30 is taken.
  auto* setter = label->gameObject().AddComponent<FontSizeSetter>();
  setter->defaultSize = 40;
  setter->englishSize = 30;
  app->Step(1.0 / 60);
  EXPECT_EQ(label->fontSize(), 30);
  Localization::SetCurrentLanguage(LanguageCode::Japanese);
  app->RunFrames(2);
  EXPECT_EQ(label->fontSize(), 30) << "a later change keeps the first size";
  // No ForceRefresh was called: the face changes with the language itself, while texts wait for a
  // refresh.
  EXPECT_EQ(Engine::Label::defaultLanguage(), Engine::FontLanguage::Japanese) << "the face follows the language";
}

}  // namespace
