/*
 * Sets up the title screen and runs its menu. Build makes the scene: it loads the assets, lays out
 * the canvas and binds the buttons; Start then fades in and applies what the saved data unlocks.
 * The chapter, recollection and album buttons share one path: the fetching flag is set, Fetched
 * gets the packs needed and reloads the assets if new files came, and the rest runs with the title
 * it returns. The title may be destroyed during such a wait, so the tasks and click handlers hold
 * a Ref to it.
 */
#include "orin/screens/Title.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "orin/battle/BattleFigures.h"
#include "orin/battle/ChapterTask.h"
#include "orin/battle/HowToPlay.h"
#include "orin/battle/Random.h"
#include "orin/battle/SpeedBattleChapter.h"
#include "orin/files/GameRecords.h"
#include "orin/files/SaveData.h"
#include "orin/config/Config.h"
#include "orin/input/KeyNavigator.h"
#include "orin/localization/Localization.h"
#include "orin/novels/A.h"
#include "orin/novels/B.h"
#include "orin/novels/C.h"
#include "orin/novels/CharacterImage.h"
#include "orin/novels/Introduction.h"
#include "orin/ui/FullScreenButton.h"
#include "orin/novels/MemoryScript.h"
#include "orin/novels/Portrait.h"
#include "orin/sound/GameMusic.h"
#include "orin/sound/MusicManager.h"
#include "orin/sound/MusicStore.h"
#include "orin/text/RubyText.h"
#include "orin/ui/Fade.h"
#include "orin/ui/PhoneLayout.h"
#include "orin/ui/SwitchSceneFading.h"
#include "orin/screens/ConfigView.h"
#include "orin/screens/PackFetch.h"
#include "orin/screens/Description.h"
#include "orin/screens/ScreenLayout.h"
#include "orin/screens/SelectAlbumWindow.h"
#include "orin/screens/SelectNovelWindow.h"
#include "orin/screens/Steam.h"

namespace Orin {

namespace {

constexpr float FadeSeconds = 0.5f;
constexpr float MusicFadeOutSeconds = 1;

// The screen: the heroine on the right over the backdrop, the logo and the introduction on
// the left, and the menu as one row of buttons on a walnut band along the bottom.
constexpr float DesktopBandHeight = 132;
// On a phone the band is taller and its buttons stand lower in it, so each button's tap region
// (a fingertip high, down to the screen's edge) ends where the heroine's begins.
struct MenuMeasures {
  float bandHeight;
  Engine::Vector2 buttonSize;
  float buttonY;  // the buttons' centre above the band's middle
};
const MenuMeasures& Menu() {
  // Both shapes leave 28 below the buttons: 132 / 2 - 76 / 2 on the desktop, 160 / 2 - 8 - 88 / 2
  // on a phone. The phone's extra height goes above them, 44 in place of 28.
  static constexpr MenuMeasures desktop{DesktopBandHeight, {204, 76}, 0}, phone{160, {204, 88}, -8};
  return Ui::PhoneLayout() ? phone : desktop;
}
constexpr float MenuButtonGap = 18;
// Her waist-up picture at its own size: sharp, and never scaled up.
constexpr Engine::Vector2 CharacterSize{720, 900};
// Measured from the left of a 1920 wide canvas. Build subtracts 960, as its anchor is the bottom
// middle, which puts her 520 to the right. Her picture's lower edge ends up at 92 in both layouts:
// 132 - 40 and 160 - 68.
constexpr float CharacterCentreX = 1480;
// Her picture sits this far down behind the band: as high on a phone as on the desktop, where
// the band is taller (so the keys' frame round her keeps off the version in the corner).
float CharacterUnderBand() { return 40 + Menu().bandHeight - DesktopBandHeight; }
// Where she is in her pictures (the rest of them is clear): the place a click finds her and
// the keys' frame goes round, from the band's top edge to the top of her head, so the frame
// keeps off the menu's buttons and the version in the corner.
constexpr float FigureLeft = 52, FigureRight = 7, FigureTop = 30;
constexpr Engine::Vector2 LogoSize{940, 300};
constexpr Engine::Vector2 LogoCentre{580, 900};
constexpr Engine::Vector2 IntroductionSize{1060, 600};
constexpr Engine::Vector2 IntroductionCentre{585, 474};
constexpr float IntroductionPaddingY = 40;
constexpr int IntroductionFontSize = 25;
// The English face sets the same Japanese text a little wider.
constexpr int IntroductionFontSizeInEnglish = 24;
// Room above each line for the readings.
constexpr float IntroductionLineSpacing = 1.4f;

// The heroine's waist-up pictures: the close-ups would not fit her frame.
std::vector<std::shared_ptr<CharacterImage>> WaistUpPictures() {
  std::vector<std::shared_ptr<CharacterImage>> pictures;
  auto set = Portrait::Instance();
  // No portrait set gives an empty list; Build and OnClickedCharacter both allow for that.
  if (!set) return pictures;
  for (std::size_t i = 0; i < Portrait::Count; i += 2)
    if (set->images[i] && set->images[i]->Sprite()) pictures.push_back(set->images[i]);
  return pictures;
}

template <class T>
std::shared_ptr<Novels::MemoryScript> LoadScript() {
  return Engine::Resources::Load<T>(T::AssetName);
}

}  // namespace

void Title::LoadAsync() { SwitchSceneFading::FadeOutAndSwitchSceneAsync(SceneName, FadeSeconds).Forget(); }

std::string Title::VersionText() {
  return "Version " + Engine::Application::version() + "\n" + Engine::Application::buildGUID();
}

void Title::Start() {
  // Between the chapters she is back in her school uniform.
  Wardrobe::Wear(Outfit::Uniform);
  if (Fade* fade = Fade::Instance()) fade->FadeIn(FadeSeconds).Forget();
  if (MusicManager* manager = MusicManager::Instance()) manager->Play(music, MusicFadeOutSeconds);
  if (Engine::Label* label = versionLabel.Get()) label->SetText(VersionText());
  auto unlock = [](const Engine::Ref<Engine::Button>& button, bool unlocked) {
    if (Engine::Button* b = button.Get()) b->SetInteractable(unlocked);
  };
  unlock(chapter1Button, Files::SaveData::Chapter1Unlocked());
  unlock(chapter2Button, Files::SaveData::Chapter2Unlocked());
  unlock(chapter3Button, Files::SaveData::Chapter3Unlocked());
  ShowChapterMarks();
  // The marks' text is put together in code, so a language change has to write it again. The
  // handler holds a bare this, which is why OnDestroy must remove it.
  Localization::AddRefreshListener(this, [this] { ShowChapterMarks(); });
  // With no config file yet, as on a first run, the settings open by themselves.
  if (Files::Config::Instance().FileNotFound()) OnClickedConfigButton();
}

void Title::OnDestroy() { Localization::RemoveRefreshListener(this); }

// Builds the star, the localized word and, where a best time is recorded, two spaces and the time.
// With no Localization the word is left out but the star and time remain.
std::string Title::ClearedMarkText(int chapter) {
  std::string text = "★ ";
  if (Localization::Exists()) text += LocalizationKey("Title.Cleared").Localize();
  if (auto best = Files::GameRecords::BestTime(chapter))
    text += "  " + SpeedBattles::BattleFigures::FormatTime(*best);
  return text;
}

void Title::ShowChapterMarks() {
  // Chapters count from 1 and the marks from 0, so chapterMarks[0] belongs to chapter 1.
  for (int i = 0; i < Files::GameRecords::ChapterCount; ++i) {
    Engine::Label* mark = chapterMarks[static_cast<std::size_t>(i)].Get();
    if (!mark) continue;
    const bool cleared = Files::GameRecords::Cleared(i + 1);
    if (Engine::Transform* tag = mark->transform().parent()) tag->gameObject().SetActive(cleared);
    if (cleared) mark->SetText(ClearedMarkText(i + 1));
  }
}

void Title::OnClickedChapter1Button() { OpenChapter(1); }
void Title::OnClickedChapter2Button() { OpenChapter(2); }
void Title::OnClickedChapter3Button() { OpenChapter(3); }

// Loads the chapters and scripts again when packs have arrived since the last load. The generation
// stored with them tells: if it is unchanged, the loaded assets are still current and are kept.
void Title::RemakeAfterPacks() {
  if (PackFetch::Generation() == packGeneration) return;
  packGeneration = PackFetch::Generation();
  using SpeedBattleChapters::ChapterTask;
  chapter1 = Engine::Resources::Load<ChapterTask>(ChapterTask::Chapter1);
  chapter2 = Engine::Resources::Load<ChapterTask>(ChapterTask::Chapter2);
  chapter3 = Engine::Resources::Load<ChapterTask>(ChapterTask::Chapter3);
  memoryScripts = {LoadScript<Novels::A>(), LoadScript<Novels::B>(), LoadScript<Novels::C>()};
}

// Waits for the packs and gives back the title, or null when it is gone or the fetch failed. The
// caller must have set fetching beforehand; it is cleared here. The pointer is good until the
// caller's next co_await, after which the title may be destroyed, so callers copy what they need
// first.
Engine::Task<Title*> Title::Fetched(Engine::Ref<Title> self, std::vector<std::string> packs) {
  const bool fetched = co_await PackFetch::Fetch(std::move(packs));
  Title* title = self.Get();
  if (!title) co_return nullptr;
  // Cleared before the result is looked at, so that after a failed fetch the buttons work again.
  title->fetching = false;
  if (!fetched) co_return nullptr;
  title->RemakeAfterPacks();
  co_return title;
}

void Title::OpenChapter(int number) {
  // One flag serves the chapters, the recollection and the album, so a second press during a fetch
  // is dropped, whichever of these buttons it was on.
  if (fetching) return;
  fetching = true;
  // The lambda captures nothing and takes its values as parameters: those are copied into the
  // coroutine's frame, while captures would die with the temporary lambda at the end of this
  // statement.
  StartTask([](Engine::Ref<Title> self, int number) -> Engine::Task<> {
    Title* title = co_await Fetched(self, PackFetch::Chapter(number));
    if (!title) co_return;
    // Read from the title after Fetched, since the chapters may just have been loaded again.
    // Numbers other than 1 and 2 take chapter3.
    SpeedBattleChapters::SpeedBattleChapter::Execute(number == 1 ? title->chapter1 : number == 2 ? title->chapter2 : title->chapter3);
  }(Engine::Ref<Title>(this), number)).Forget();
}

void Title::OnClickedCharacter() {
  if (characterImages.empty()) return;
  // The upper bound must be one that Range leaves out: with 4 pictures the index may run from 0 to
  // 3. The picture already shown can be drawn again.
  const auto at = Random::Range(0, static_cast<std::int32_t>(characterImages.size()));
  if (Engine::Image* image = character.Get()) image->SetSprite(characterImages[static_cast<std::size_t>(at)]->Sprite());
}

void Title::OnClickedRememberButton() {
  if (fetching) return;
  fetching = true;
  StartTask([](Engine::Ref<Title> self) -> Engine::Task<> {
    Title* title = co_await Fetched(self, PackFetch::Lists());
    if (!title) co_return;
    std::vector<std::shared_ptr<const Novels::MemoryScript>> scripts(title->memoryScripts.begin(), title->memoryScripts.end());
    // Each event replays in its chapter's outfit.
    std::vector<Outfit> outfits;
    // Kept in the same order as scripts, so index i means the same chapter in both. A chapter that
    // did not load still adds an entry, or the later outfits would shift.
    for (const auto& chapter : {title->chapter1, title->chapter2, title->chapter3})
      outfits.push_back(chapter ? chapter->outfit : Outfit::Uniform);
    Engine::Ref<Titles::SelectNovelWindow> window = co_await Titles::SelectNovelWindow::Instantiate();
    std::vector<Titles::SelectNovelWindow::Entry> entries;
    // The events in chapter order: the first ends chapter 1, and so on.
    for (std::size_t i = 0; i < scripts.size(); ++i) {
      const auto& script = scripts[i];
      // A script that did not load is skipped, but the chapter comes from i: without the second,
      // the third still counts as chapter 3.
      if (!script) continue;
      entries.push_back({script->Unlocked(), script->Title(), script->Thumbnail(), script, static_cast<int>(i) + 1,
                         i < outfits.size() ? outfits[i] : Outfit::Uniform});
    }
    // A replay needs its chapter's packs, and the event made again once they brought its files.
    if (Titles::SelectNovelWindow* w = window.Get())
      w->readyReplay = [](int chapter, std::shared_ptr<const Novels::Script> script)
          -> Engine::Task<std::shared_ptr<const Novels::Script>> {
        // Compared after the fetch: if the generation has not moved, no new files came and the
        // script from the list is still the one to play.
        const int before = PackFetch::Generation();
        // Null tells SelectNovelWindow::Open to stop without a replay.
        if (!co_await PackFetch::Fetch(PackFetch::Chapter(chapter))) co_return nullptr;
        if (PackFetch::Generation() == before) co_return script;
        switch (chapter) {
          case 1: co_return LoadScript<Novels::A>();
          case 2: co_return LoadScript<Novels::B>();
          case 3: co_return LoadScript<Novels::C>();
          default: co_return script;
        }
      };
    if (window) co_await window->Show(LocalizationKey::CreateRaw("回想"), std::move(entries));
  }(Engine::Ref<Title>(this))).Forget();
}

void Title::OnClickedAlbumButton() {
  if (fetching) return;
  fetching = true;
  StartTask([](Engine::Ref<Title> self) -> Engine::Task<> {
    Title* title = co_await Fetched(self, PackFetch::Lists());
    if (!title) co_return;
    std::vector<std::shared_ptr<const Novels::MemoryScript>> scripts(title->memoryScripts.begin(), title->memoryScripts.end());
    Engine::Ref<Titles::SelectAlbumWindow> window = co_await Titles::SelectAlbumWindow::Instantiate();
    std::vector<std::shared_ptr<Engine::Sprite>> album;
    std::vector<int> chapters;
    for (std::size_t i = 0; i < scripts.size(); ++i) {
      if (!scripts[i]) continue;
      auto stills = scripts[i]->BuildAlbum();
      album.insert(album.end(), stills.begin(), stills.end());
      // Keeps chapters as long as album, one number per still: 3 stills from the first script and
      // 2 from the third give 1, 1, 1, 3, 3.
      chapters.insert(chapters.end(), stills.size(), static_cast<int>(i) + 1);
    }
    if (window) window->Show(LocalizationKey::CreateRaw("画像"), std::move(album), std::move(chapters));
  }(Engine::Ref<Title>(this))).Forget();
}

void Title::OnClickedConfigButton() {
  if (configViewTemplate) configViewTemplate->Instantiate();
}

void Title::OnClickedHowToPlayButton() { StartTask(SpeedBattles::HowToPlay::Show()).Forget(); }

void Title::OnClickedQuitButton() { Engine::Application::Quit(); }

// Picks the button the keys start on: the chapter after the one just won, the recollection after
// the last, and chapter 1 when nothing was won.
Engine::Button* Title::FirstSelected(std::int32_t won) const {
  switch (won) {
    case 1: return chapter2Button.Get();
    case 2: return chapter3Button.Get();
    case 3: return rememberButton.Get();
    default: return chapter1Button.Get();
  }
}

// Builds the scene in an order that matters: assets first, because the canvas takes sprites from
// them; then the canvas, which binds the buttons and labels; last the links between parts and the
// key navigation, which need those bindings.
void Title::Build(Engine::Scene& scene) {
  Engine::GameObject* root = Engine::GameObject::CreateRoot(scene, SceneName);
  auto* title = root->AddComponent<Title>();
  root->AddComponent<Steam>();
  Engine::Ref<Title> self(title);
  auto call = [self](void (Title::*method)()) {
    return [self, method] {
      if (Title* t = self.Get()) (t->*method)();
    };
  };

  title->configViewTemplate = Engine::Resources::Load<Engine::Template>(ConfigView::WindowName);
  title->music = GameMusic::Store()->Get(GameMusic::Title);
  title->characterImages = WaistUpPictures();
  using SpeedBattleChapters::ChapterTask;
  title->chapter1 = Engine::Resources::Load<ChapterTask>(ChapterTask::Chapter1);
  title->chapter2 = Engine::Resources::Load<ChapterTask>(ChapterTask::Chapter2);
  title->chapter3 = Engine::Resources::Load<ChapterTask>(ChapterTask::Chapter3);
  title->memoryScripts = {LoadScript<Novels::A>(), LoadScript<Novels::B>(), LoadScript<Novels::C>()};
  title->packGeneration = PackFetch::Generation();

  Titles::Description* description = nullptr;
  Engine::Label* introduction = nullptr;
  Style::TextStyle introductionStyle = Style::Body;
  introductionStyle.size = IntroductionFontSize;
  introductionStyle.lineSpacing = IntroductionLineSpacing;

  Style::TextStyle menuStyle = Style::ButtonText;
  menuStyle.size = 30;
  // A null bind means the title keeps no Ref to the button; a null onClick marks the full-screen
  // button, which gets its own component below.
  struct MenuEntry {
    const char* name;
    const char* key;
    void (Title::*onClick)();
    Engine::Ref<Engine::Button>* bind;
  };
  // The chapters have to come first: the loop below gives a cleared mark to the entries with i
  // below ChapterCount and binds its label to chapterMarks[i].
  std::vector<MenuEntry> menu = {
      {"Chapter1Button", "Title.Chapter1", &Title::OnClickedChapter1Button, &title->chapter1Button},
      {"Chapter2Button", "Title.Chapter2", &Title::OnClickedChapter2Button, &title->chapter2Button},
      {"Chapter3Button", "Title.Chapter3", &Title::OnClickedChapter3Button, &title->chapter3Button},
      {"RememberButton", "Title.Recollection", &Title::OnClickedRememberButton, &title->rememberButton},
      {"AlbumButton", "Title.Album", &Title::OnClickedAlbumButton, nullptr},
      {"ConfigButton", "Title.Settings", &Title::OnClickedConfigButton, nullptr},
      {"HowToPlayButton", "Title.HowToPlay", &Title::OnClickedHowToPlayButton, nullptr},
      {"QuitButton", "Title.Quit", &Title::OnClickedQuitButton, nullptr},
  };
  // Where the program cannot end itself (a page in a browser) there is no Quit to press; in its
  // place the page can fill the screen, which a phone's browser will not do by itself.
  if (!Engine::Application::CanQuit()) {
    std::erase_if(menu, [](const MenuEntry& e) { return e.onClick == &Title::OnClickedQuitButton; });
    menu.push_back({"FullScreenButton", "Title.FullScreen", nullptr, nullptr});
  }
  const int MenuCount = static_cast<int>(menu.size());
  const float BandHeight = Menu().bandHeight;
  const Engine::Vector2 MenuButtonSize = Menu().buttonSize;
  // For the 8 entries: 8 * 204 + 7 * 18 = 1758, which fits the 1920 wide band.
  const float menuWidth = MenuCount * MenuButtonSize.x + (MenuCount - 1) * MenuButtonGap;
  Ui::Node band = Ui::Panel("Menu").At(Ui::Anchor::Bottom).Pivot({0.5f, 0}).Size(1920, BandHeight);
  for (int i = 0; i < MenuCount; ++i) {
    // Centre of button i, from the middle of the band. With 8 buttons the first is at -879 + 102 =
    // -777, the next 222 further on and the last at 777.
    const float x = -menuWidth / 2 + MenuButtonSize.x / 2 + static_cast<float>(i) * (MenuButtonSize.x + MenuButtonGap);
    Ui::Node button = Ui::Button(menu[i].name, "", menu[i].onClick ? std::function<void()>(call(menu[i].onClick)) : std::function<void()>())
                          .At(Ui::Anchor::Center, {x, Menu().buttonY})
                          .Size(MenuButtonSize);
    if (!menu[i].onClick) {
      button.Then([](Engine::GameObject& o) {
        Engine::Ref<FullScreenButton> full(o.AddComponent<FullScreenButton>());
        o.GetComponent<Engine::Button>()->onClick.AddPersistentListener([full] {
          if (FullScreenButton* f = full.Get()) f->OnClicked();
        });
      });
    }
    // The button makes its own label, so the size is set on it afterwards; menuStyle serves for
    // its size alone.
    button.Then([menuStyle](Engine::GameObject& o) {
      if (auto* label = o.GetComponentInChildren<Engine::Label>(true)) label->SetFontSize(static_cast<float>(menuStyle.size));
    });
    if (menu[i].bind) button.Bind(*menu[i].bind);
    // A chapter's cleared mark: a small gold tag over the top edge of its button.
    if (i < Files::GameRecords::ChapterCount) {
      Style::TextStyle markStyle = Style::ButtonText;
      markStyle.size = 22;
      button.Child(Ui::Image("ClearedMark", Style::GoldLight)
                       .At(Ui::Anchor::Top, {0, 20})
                       .Size(MenuButtonSize.x - 28, 36)
                       .Active(false)
                       .Child(Ui::Text("Text", "", markStyle).Fill().Bind(title->chapterMarks[static_cast<std::size_t>(i)])));
    }
    // Moves the button into the band, so changes to it must come before this line.
    band.Child(ScreenLayout::Localized(std::move(button), menu[i].key));
  }

  Engine::Ref<Engine::Label> versionLabel;
  Engine::GameObject* canvas = Ui::BuildRoot(scene, Ui::Canvas("TitleCanvas").Fill().Children({
      Ui::Image("Backdrop").Fill().Sprite(Engine::Resources::Load<Engine::Sprite>("title/backdrop")),
      Ui::Image("Character")
          .At(Ui::Anchor::Bottom, {CharacterCentreX - 960, BandHeight - CharacterUnderBand()})
          .Pivot({0.5f, 0})
          .Size(CharacterSize)
          .Sprite(title->characterImages.empty() ? nullptr : title->characterImages.front()->Sprite())
          .Bind(title->character)
          .Then([](Engine::GameObject& o) { o.GetComponent<Engine::Image>()->SetPreserveAspect(true); })
          .Child(Ui::Image("Figure", Engine::Color::clear())
                     .Fill(FigureLeft, CharacterUnderBand(), FigureRight, FigureTop)
                     .Raycast(true)
                     .Then([call](Engine::GameObject& o) {
                       // The click area is a clear child image inset to her figure, 661 by 830 on
                       // the desktop, so the empty margins of her picture lie outside it. There is
                       // nothing visible to tint, hence no transition.
                       auto* button = o.AddComponent<Engine::Button>();
                       button->transition = Engine::Selectable::Transition::None;
                       button->onClick.AddPersistentListener(call(&Title::OnClickedCharacter));
                     })),
      Ui::Image("Logo").At(LogoCentre).Size(LogoSize).Sprite(Engine::Resources::Load<Engine::Sprite>("title/logo")).Then([](Engine::GameObject& o) {
        o.GetComponent<Engine::Image>()->SetPreserveAspect(true);
      }),
      Ui::Panel("Introduction").At(IntroductionCentre).Size(IntroductionSize).Child(
          Ui::Text("Text", "", introductionStyle)
              .Fill(Style::PanelPaddingX, IntroductionPaddingY, Style::PanelPaddingX, IntroductionPaddingY + 8)
              .Bind(introduction)
              .Child(Ui::Text("Ruby", "", introductionStyle).Fill().Then([](Engine::GameObject& o) {
                auto* readings = o.GetComponent<Engine::Label>();
                // Readings are half the body size, 12.5 against 25, and may run past their box, so
                // they are neither wrapped nor cut.
                readings->SetFontSize(IntroductionFontSize / 2.0f);
                readings->SetAlignment(Engine::TextAnchor::UpperLeft);
                readings->SetHorizontalOverflow(Engine::HorizontalWrapMode::Overflow);
                readings->SetVerticalOverflow(Engine::VerticalWrapMode::Overflow);
                readings->SetRichText(false);
                o.AddComponent<RubyText>();
              }))
              .Then([&description](Engine::GameObject& o) { description = o.AddComponent<Titles::Description>(); })),
      std::move(band),
      Ui::Text("Version", "", Style::Small)
          .At(Ui::Anchor::TopRight, {-32, -24})
          .Pivot({1, 1})
          .Size(600, 70)
          .Align(Engine::TextAnchor::UpperRight)
          .Bind(versionLabel),
  }));
  title->versionLabel = versionLabel;
  if (description) {
    description->text = Engine::Ref<Engine::Label>(introduction);
    if (introduction)
      if (auto* readings = introduction->gameObject().GetComponentInChildren<RubyText>(true)) {
        readings->bodyText = Engine::Ref<Engine::Label>(introduction);
        description->ruby = Engine::Ref<RubyText>(readings);
      }
    description->introduction = Titles::IntroductionText();
    description->fontSizeInEnglish = IntroductionFontSizeInEnglish;
  }
  // The arrows walk the menu and the heroine; the title is the screen at the back.
  const std::int32_t won = SpeedBattleChapters::SpeedBattleChapter::wonChapter;
  // Read and then reset, so a win moves the first selection once; coming back later without a win
  // starts on chapter 1.
  SpeedBattleChapters::SpeedBattleChapter::wonChapter = 0;
  // FirstSelected reads the button Refs, so it has to run after BuildRoot has bound them.
  if (canvas) KeyNavigator::Attach(*canvas, false).firstSelected = Engine::Ref<Engine::Button>(title->FirstSelected(won));
}

}  // namespace Orin
