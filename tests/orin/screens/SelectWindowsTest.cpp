// The recollection list, the album and its viewer, loaded by name beside the persistent
// scene: what a locked entry shows, where the viewer opens and how far it pages, and the
// music after a replay.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/RectTransform.h"
#include "orin/files/Prefs.h"
#include "orin/files/SaveData.h"
#include "orin/input/DefaultKeyAssign.h"
#include "orin/input/FakeInput.h"
#include "orin/input/InputSetting.h"
#include "orin/input/KeyObserver.h"
#include "orin/novels/Novel.h"
#include "orin/novels/Script.h"
#include "orin/novels/CharacterImage.h"
#include "orin/novels/StoryAssets.h"
#include "orin/sound/MixerManager.h"
#include "orin/sound/Music.h"
#include "orin/sound/MusicManager.h"
#include "orin/ui/Fade.h"
#include "orin/ui/SystemScene.h"
#include "orin/localization/Localization.h"
#include "orin/localization/Sheet.h"
#include "orin/ui/TopModal.h"
#include "orin/ui/YesNoDialog.h"
#include "orin/screens/Album.h"
#include "orin/screens/SelectAlbumItem.h"
#include "orin/screens/SelectAlbumWindow.h"
#include "orin/screens/SelectNovelItem.h"
#include "orin/screens/SelectNovelWindow.h"
#include "orin/screens/SpoilerGuard.h"
#include "support/PointerInput.h"
#include "support/TestApp.h"

namespace Orin::Titles {
namespace {

constexpr double Frame = 1.0 / 60;

// Each call makes a new sprite object, so the tests tell two stills apart by pointer and need no
// pictures that differ.
std::shared_ptr<Engine::Sprite> Still() {
  return Engine::Sprite::Create(Engine::Texture2D::Create(16, 9), {0, 0, 16, 9});
}

// Four seconds of mono silence: 8000 samples a second times 4 is 32000 zeros. The tests compare
// Music pointers, so what the clip sounds like does not matter here.
std::shared_ptr<Music> Piece(const std::string& name) {
  const int rate = 8000;
  return std::make_shared<Music>(name, Engine::AudioClip::Create(name, std::vector<float>(rate * 4, 0.0f), 1, rate));
}

// An event of one line that plays its own music.
class EventScript : public Novels::Script {
 public:
  // Made anew for each script object and public, so a test can compare CurrentMusic() with this
  // very pointer.
  std::shared_ptr<Music> music = Piece("event");

 protected:
  // A coroutine: the music command is yielded before the line of talk, so the piece is asked for
  // before the text.
  Generator<Novels::CommandPtr> Execute() const override {
    co_yield PlayMusic(music);
    co_yield Talk(LocalizationKey::CreateRaw("ノエラ"), LocalizationKey::CreateRaw("また勝負しよう。"), Engine::Color(1, 1, 1),
                  nullptr, nullptr, false);
  }
};

// Corners 0 and 2 lie diagonally opposite, so their mean is the middle: (100, 50) and (300, 150)
// give (200, 100).
Engine::Vector2 CentreOf(const Engine::Component& c) {
  auto corners = Engine::RectTransform::Of(c.gameObject()).GetWorldCorners();
  return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

// Starts a fresh app for each test, with the windows registered under the names they are loaded
// by, and replaces keyboard and pointer with ones the test drives. Time moves only when a test
// steps the app.
class SelectWindowsTest : public ::testing::Test {
 protected:
  SelectWindowsTest() {
    Engine::AudioModule::Install(*app);
    auto& resources = app->resources();
    Engine::RegisterImageLoaders(resources);  // the lock picture is a file of the game
    // The names are registered before Start below, so that a lookup during start-up already finds
    // them.
    resources.Register<MixerManager>("MixerManager", MixerManager::Create);
    resources.Register<InputSetting>("InputSetting", [] { return std::make_shared<InputSetting>(); });
    resources.Register<KeyAssign>(DefaultKeyAssignName, [] { return MakeDefaultKeyAssign(); });
    resources.RegisterTemplate(Novel::AssetName, Novel::BuildTemplate);
    resources.RegisterTemplate(SelectNovelWindow::WindowName, SelectNovelWindow::Build);
    resources.RegisterTemplate(SelectAlbumWindow::WindowName, SelectAlbumWindow::Build);
    resources.RegisterTemplate(Album::WindowName, Album::Build);
    // The scene itself is empty. The windows, the viewer and the novel appear among the active
    // scene's root objects, which is where Find looks.
    app->scenes().Register("Scene", [](Engine::Scene&) {});
    SystemScene::Register(*app);
    app->Start("Scene");
    app->Step(Frame);
    // The observer is fetched only after the start and one frame. From here on its app input is
    // the fake, which Press drives.
    KeyObserver::Instance()->SetAppInput(keys);
    // Built here and not with the members, because it takes an app that has already started.
    pointer.emplace(*app);
  }

  // Steps the app until the task completes, then hands over its result. Running out of steps is
  // recorded as a failed expectation and does not end the test. A task that failed throws from
  // Result(), so a test that expects a failure must wait in another way.
  template <class T>
  T Await(Engine::Task<T> task) {
    EXPECT_TRUE(app->RunUntil([&] { return task.IsCompleted(); }, 600, Frame));
    return task.Result();
  }
  // For tasks without a value: only completion is checked, and Result() is not asked for.
  void Await(Engine::Task<> task) { EXPECT_TRUE(app->RunUntil([&] { return task.IsCompleted(); }, 600, Frame)); }

  // Collects the items in the order of the content's children, so an index here is the index of
  // the entry given to Show. Inactive children are skipped and do not shift the count.
  template <class Item, class Window>
  static std::vector<Item*> Items(Window& window) {
    std::vector<Item*> items;
    // The type of child depends on Window, so the call to GetComponent below needs the word
    // template to parse.
    for (const auto& child : window.scrollRect->content()->gameObject().children())
      if (auto* item = child->template GetComponent<Item>(); item && child->activeSelf()) items.push_back(item);
    return items;
  }

  // Looks at the root objects of the active scene only, not at their children, and returns the
  // first match or null. The pointer is raw: look it up again after anything may have closed the
  // object.
  template <class T>
  T* Find() {
    for (Engine::GameObject* root : app->scenes().GetActiveScene()->GetRootObjects())
      if (auto* t = root->GetComponent<T>()) return t;
    return nullptr;
  }
  Album* Viewer() { return Find<Album>(); }

  // One whole key press over two frames. The first step sees the key go down; then the fake moves
  // on, the key is taken from held to up by hand, and the second step sees the release. The last
  // NextFrame ends that release, so the next Press starts from a key at rest.
  void Press(Engine::KeyCode key) {
    keys->Press(key);
    app->Step(Frame);
    keys->NextFrame();
    keys->held.erase(key);
    keys->up.insert(key);
    app->Step(Frame);
    keys->NextFrame();
  }

  // Declared first and so destroyed last: the pointer input, which was built on the app, goes
  // before it.
  Testing::TestApp app;
  std::shared_ptr<Testing::FakeInput> keys = std::make_shared<Testing::FakeInput>();
  std::optional<Testing::PointerInput> pointer;
};

// Every committed still has a thumbnail for each list, made at the size that list draws it
// (tools/thumbnails/make_thumbnails.py makes them again after a still is redrawn).
TEST_F(SelectWindowsTest, EveryStillHasAThumbnailOfTheSizeEachListDrawsIt) {
  Engine::WindowModule::Install(*app).SetHeadlessSize(480, 270);  // drawn, so decoded when shown
  std::vector<std::shared_ptr<Engine::Sprite>> stills;
  std::vector<std::string> names;
  for (const auto& file : std::filesystem::directory_iterator(Testing::SourceDir() / "assets" / "story")) {
    // The stem is the file name without its extension: A_image1.png gives A_image1, which passes
    // the test below. Other extensions, and names without _image, are skipped.
    const std::string stem = file.path().stem().string();
    if (file.path().extension() != ".png" || stem.find("_image") == std::string::npos) continue;
    // Filled in step with stills, so index i means the same picture in both. The check below
    // relies on this.
    names.push_back(stem);
    stills.push_back(Novels::StoryAssets::Still(stem)->Sprite());
    ASSERT_TRUE(stills.back()) << stem;
  }
  // With no stills at all the loop in check would compare nothing and pass.
  ASSERT_FALSE(stills.empty());
  auto album = Await(SelectAlbumWindow::Instantiate());
  ASSERT_TRUE(album);
  album->Show(LocalizationKey::CreateRaw("画像"), stills);
  auto recollection = Await(SelectNovelWindow::Instantiate());
  ASSERT_TRUE(recollection);
  std::vector<SelectNovelWindow::Entry> entries;
  // Each entry is unlocked, since a locked one would show the lock picture instead of its
  // thumbnail. The script only completes the entry; no event is started here.
  for (const auto& still : stills) entries.push_back({true, LocalizationKey::CreateRaw("話"), still, std::make_shared<EventScript>()});
  // Show's task is held and not awaited: the sixty frames below give both windows a second to lay
  // out and draw.
  auto shown = recollection->Show(LocalizationKey::CreateRaw("回想"), entries);
  app->RunFrames(60, Frame);
  // Picture i must belong to still i, so the counts are compared first. The ASSERTs leave only
  // this lambda, so the second list is still checked when the first fails.
  auto check = [&](const std::string& list, const std::vector<Engine::Image*>& pictures) {
    ASSERT_EQ(pictures.size(), stills.size()) << list;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
      const auto& sprite = pictures[i]->sprite();
      ASSERT_TRUE(sprite) << list << " " << names[i];
      // For the album and the still A_image1 the name expected is story/thumbs/album/A_image1.
      EXPECT_EQ(sprite->name(), "story/thumbs/" + list + "/" + names[i]) << "no thumbnail: the list decodes the whole still";
      Engine::Rect drawn = pictures[i]->DrawingRect();
      // One unit of slack allows for rounding in the layout: 200 against a drawn 200.6 passes, 200
      // against 202 does not.
      EXPECT_NEAR(sprite->size().x, drawn.width, 1) << list << " " << names[i] << " is not the size it is drawn";
      EXPECT_NEAR(sprite->size().y, drawn.height, 1) << list << " " << names[i] << " is not the size it is drawn";
      // Drawing the thumbnail must leave the full still untouched; otherwise opening a list would
      // cost the decoding of each large picture in it.
      EXPECT_FALSE(stills[i]->decoded()) << "the list never decodes the still " << names[i];
    }
  };
  std::vector<Engine::Image*> albumPictures, recollectionPictures;
  for (auto* item : Items<SelectAlbumItem>(*album)) albumPictures.push_back(item->Image());
  for (auto* item : Items<SelectNovelItem>(*recollection)) recollectionPictures.push_back(item->Image());
  check("album", albumPictures);
  check("recollection", recollectionPictures);
}

// The viewer decodes the still it shows and lets it go when it pages on or closes.
TEST_F(SelectWindowsTest, TheViewerHoldsOnlyTheStillItShows) {
  // With a window module installed the frames are drawn, and drawing is what decodes a still.
  Engine::WindowModule::Install(*app).SetHeadlessSize(480, 270);
  std::vector<std::shared_ptr<Engine::Sprite>> stills;
  for (const char* name : {"A_image1", "A_image2", "A_image3"}) stills.push_back(Novels::StoryAssets::Still(name)->Sprite());
  auto viewer = Await(Album::Instantiate(stills, 0));
  ASSERT_TRUE(viewer);
  // One digit for each still, in order: 010 means that only the second is decoded.
  auto decoded = [&] {
    std::string out;
    for (const auto& s : stills) out += s->decoded() ? '1' : '0';
    return out;
  };
  app->RunFrames(3, Frame);
  EXPECT_EQ(decoded(), "100");
  viewer->Progress(1);
  app->RunFrames(3, Frame);
  EXPECT_EQ(decoded(), "010");
  // The vector above still owns the sprites, so their state can be asked after the viewer has
  // gone.
  viewer->OnCanceled();
  app->RunFrames(3, Frame);
  EXPECT_EQ(decoded(), "000");
}

// Both entries share one script and differ in the unlocked flag, so what the second one hides
// comes from the lock and not from missing data.
TEST_F(SelectWindowsTest, ALockedEventShowsOnlyTheLockAndCannotBeClicked) {
  auto window = Await(SelectNovelWindow::Instantiate());
  ASSERT_TRUE(window);
  auto thumbnail = Still();
  auto script = std::make_shared<EventScript>();
  // The locked entry has a thumbnail of its own. If the list showed it by mistake, the pointer
  // would differ from the lock picture.
  Await(window->Show(LocalizationKey::CreateRaw("回想"), {{true, LocalizationKey::CreateRaw("第一章　約束"), thumbnail, script},
                                                          {false, LocalizationKey::CreateRaw("第二章　夏祭り"), Still(), script}}));
  EXPECT_EQ(window->caption->text(), "回想");
  auto items = Items<SelectNovelItem>(*window);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_TRUE(items[0]->Title()->gameObject().activeSelf());
  EXPECT_EQ(items[0]->Title()->text(), "第一章　約束");
  EXPECT_EQ(items[0]->Image()->sprite(), thumbnail);
  EXPECT_TRUE(items[0]->Button()->interactable());

  // Checked before the comparison below, which would also hold if both sprites were null.
  ASSERT_TRUE(window->lockedImage);
  EXPECT_FALSE(items[1]->Title()->gameObject().activeSelf());
  EXPECT_EQ(items[1]->Image()->sprite(), window->lockedImage);
  EXPECT_FALSE(items[1]->Button()->interactable());
  // Clicks through the pointer at the button's place on the screen, as a player would, instead of
  // calling Click on the button.
  pointer->Click(CentreOf(*items[1]->Button()));
  // A replay fades the screen out before its story opens, so an alpha still at 0 after a second
  // and a half shows that none started.
  app->RunFor(1.5, Frame);
  EXPECT_FALSE(Fade::Instance()->IsFading());
  EXPECT_EQ(Fade::Instance()->Alpha(), 0.0f);  // no replay began

  // Closing: the panel shrinks away, then the window goes.
  Press(Engine::KeyCode::Escape);
  app->RunFor(0.3, Frame);
  // The handle turns false once its object is destroyed, so this checks that the window is really
  // gone and not just hidden.
  EXPECT_FALSE(window);
}

// Follows the music through a whole replay: the title piece plays, the event's own piece takes
// over, and quitting must bring back the same Music object, not merely one of the same name.
TEST_F(SelectWindowsTest, AReplayBringsBackTheMusicThatPlayedBefore) {
  auto title = Piece("title");
  // Nothing is playing yet, so this piece becomes the current one without a fade and is what the
  // replay has to remember.
  MusicManager::Instance()->Play(title, 1);
  app->RunFrames(2, Frame);
  auto window = Await(SelectNovelWindow::Instantiate());
  auto script = std::make_shared<EventScript>();
  Await(window->Show(LocalizationKey::CreateRaw("回想"), {{true, LocalizationKey::CreateRaw("第一章"), Still(), script}}));
  Items<SelectNovelItem>(*window)[0]->Button()->Click();

  Novel* novel = nullptr;
  // The predicate also stores the novel it finds, so the pointer is set as soon as the wait
  // succeeds.
  ASSERT_TRUE(app->RunUntil([&] { return (novel = Find<Novel>()) != nullptr; }, 300, Frame));
  EXPECT_EQ(Fade::Instance()->Alpha(), 1.0f);  // faded out before the story opened
  EXPECT_TRUE(novel->quitButton->gameObject().activeSelf());
  // The event's piece becomes current when the script's first command runs, some frames after the
  // novel appears, hence a second wait.
  ASSERT_TRUE(app->RunUntil([&] { return MusicManager::Instance()->CurrentMusic() == script->music; }, 300, Frame));

  novel->OnClickedQuitButton();
  // CurrentMusic() names the piece asked for, even while the old one is still fading. The wait
  // therefore ends near the start of the fade, and the checks below time the fade from there.
  ASSERT_TRUE(app->RunUntil([&] { return MusicManager::Instance()->CurrentMusic() == title; }, 600, Frame));
  // The event's music fades out over one second, then the title's comes back.
  EXPECT_TRUE(MusicManager::Instance()->fadingOut());
  app->RunFor(0.9, Frame);
  EXPECT_TRUE(MusicManager::Instance()->fadingOut());
  // 0.9 s and 0.2 s make 1.1 s, just past the one-second fade.
  app->RunFor(0.2, Frame);
  EXPECT_FALSE(MusicManager::Instance()->fadingOut());
  EXPECT_EQ(Fade::Instance()->Alpha(), 0.0f);
  EXPECT_TRUE(window);  // the list stays open under the replay
}

// A null still in the album stands for a locked one: it keeps its place in the list but gets no
// page in the viewer.
TEST_F(SelectWindowsTest, TheAlbumLocksStillsInPlaceAndTheViewerPagesOnlyThroughUnlockedOnes) {
  auto a = Still(), b = Still();
  // A still shown twice, and a locked event's two stills between.
  const std::vector<std::shared_ptr<Engine::Sprite>> album{a, nullptr, nullptr, b, a};
  auto window = Await(SelectAlbumWindow::Instantiate());
  // This Show gives no task to wait for, so a fifth of a second is run to let the list settle.
  window->Show(LocalizationKey::CreateRaw("画像"), album);
  app->RunFor(0.2, Frame);
  auto items = Items<SelectAlbumItem>(*window);
  ASSERT_EQ(items.size(), album.size());
  for (std::size_t i = 0; i < album.size(); ++i) {
    SCOPED_TRACE(i);
    // Items 1 and 2 are null in the album, so they must carry the lock picture and refuse clicks;
    // the others show their own still.
    EXPECT_EQ(items[i]->Image()->sprite(), album[i] ? album[i] : window->lockedImage);
    EXPECT_EQ(items[i]->Button()->interactable(), album[i] != nullptr);
  }

  // The two numbers count differently: clicked is a place in the list with its locks, opensAt a
  // page among the unlocked stills. Without the nulls {a, -, -, b, a} becomes {a, b, a}, so item 3
  // opens at page 1. Item 4 is a again and opens at page 0, its first match, not at page 2.
  struct Case {
    std::size_t clicked;
    std::int32_t opensAt;
  };
  for (Case c : {Case{0, 0}, Case{3, 1}, Case{4, 0}}) {  // the second copy of a opens at the first
    SCOPED_TRACE(c.clicked);
    items[c.clicked]->Button()->Click();
    Album* viewer = nullptr;
    ASSERT_TRUE(app->RunUntil([&] { return (viewer = Viewer()) != nullptr; }, 60, Frame));
    // Duplicates are kept: the still shown twice has two pages, though both items open at the
    // first.
    EXPECT_EQ(viewer->sprites, (std::vector<std::shared_ptr<Engine::Sprite>>{a, b, a}));
    EXPECT_EQ(viewer->index, c.opensAt);
    EXPECT_EQ(viewer->image->sprite(), viewer->sprites[static_cast<std::size_t>(c.opensAt)]);
    // Closed before the next case, since Viewer() would otherwise find this one again.
    viewer->OnCanceled();
    app->RunFrames(1, Frame);
    EXPECT_FALSE(Viewer());
  }
  EXPECT_TRUE(window);
}

// Opens in the middle of three stills, so that there is one step to take towards the end and a
// stop to meet there.
TEST_F(SelectWindowsTest, TheViewerStopsAtBothEndsWithButtonsAndArrowKeysAndEscapeClosesIt) {
  auto a = Still(), b = Still(), c = Still();
  // Kept as a Ref and not a raw pointer, because the last check asks it whether the viewer still
  // exists.
  Engine::Ref<Album> viewer = Await(Album::Instantiate({a, b, c}, 1));
  ASSERT_TRUE(viewer);
  EXPECT_EQ(viewer->image->sprite(), b);

  // The key is down for one frame and released in the next, yet the page moves by one, from 1 to
  // 2.
  Press(Engine::KeyCode::RightArrow);
  EXPECT_EQ(viewer->index, 2);
  // 2 is the last of three pages, so the same key changes nothing and does not go round to the
  // first.
  Press(Engine::KeyCode::RightArrow);
  EXPECT_EQ(viewer->index, 2);
  EXPECT_EQ(viewer->image->sprite(), c);
  // From page 2 this asks for -3, which is held at 0. Going round three pages would also end at 0;
  // the left arrow below tells the two apart, since it would then reach 2.
  viewer->Progress(-5);
  EXPECT_EQ(viewer->index, 0);
  Press(Engine::KeyCode::LeftArrow);
  EXPECT_EQ(viewer->index, 0);
  EXPECT_EQ(viewer->image->sprite(), a);

  Press(Engine::KeyCode::Escape);
  app->RunFrames(1, Frame);
  EXPECT_FALSE(viewer);
}

// Runs the same questions against both lists: a cleared chapter opens at once, an uncleared one
// asks until the player agrees, and from then on it opens directly.
TEST_F(SelectWindowsTest, AnUnclearedChaptersEventsAndStillsAskOnceAndClearedOnesNever) {
  // Drops preferences held from before, so that no cleared flag or earlier answer decides this
  // test. The last line does the same for the tests after it.
  Files::Prefs::Unload();
  app->resources().RegisterTemplate(YesNoDialog::AssetName, YesNoDialog::BuildTemplate);
  Localization::Create(
      [] {
        Localizations::Sheet sheet;
        // Each key is its own Japanese text, so the labels can be compared with the key names and
        // do not depend on real wording.
        for (const char* key : {SpoilerGuard::ClearedKey, SpoilerGuard::NotClearedKey, SpoilerGuard::CaptionKey,
                                SpoilerGuard::QuestionKey, "Select.Open", "Select.NotYet"})
          sheet.items.push_back({key, {{"Japanese", key}}});
        return std::optional<Localizations::Table>(sheet.ToTable(std::vector{LanguageCode::Japanese}));
      },
      LanguageCode::Japanese);
  Files::SaveData::SetChapter1Cleared(true);  // chapters 2 and 3 are not cleared yet

  // Each list, opened on its own: the cleared entry first, then an uncleared one (chapter 2
  // in the recollection, 3 in the album: an answer holds for its own chapter only).
  struct List {
    const char* name;
    // Opens the list, appends the mark labels to the vector passed in and returns the buttons.
    // Both are in item order, so 0 is the cleared entry and 1 the uncleared one.
    std::function<std::vector<Engine::Button*>(std::vector<Engine::Label*>&)> open;
    std::function<bool()> opened;  // the event or the viewer is showing
    // Has to leave the list ready for the next press, with the event or viewer gone.
    std::function<void()> close;
  };
  auto script = std::make_shared<EventScript>();
  auto first = Still(), second = Still();
  const std::vector<List> lists = {
      {"recollection",
       [&](std::vector<Engine::Label*>& marks) {
         // The handle ends with this lambda, but the window stays open in the scene, so the raw
         // buttons and labels collected from it remain usable.
         auto window = Await(SelectNovelWindow::Instantiate());
         Await(window->Show(LocalizationKey::CreateRaw("回想"),
                            {{true, LocalizationKey::CreateRaw("第一章"), Still(), script, 1},
                             {true, LocalizationKey::CreateRaw("第二章"), Still(), script, 2}}));
         std::vector<Engine::Button*> buttons;
         for (auto* item : Items<SelectNovelItem>(*window)) {
           buttons.push_back(item->Button());
           marks.push_back(item->mark.Get());
         }
         return buttons;
       },
       [&] { return Find<Novel>() != nullptr; },
       [&] {
         Find<Novel>()->OnClickedQuitButton();
         // Waits for the novel to go and for the screen to clear, so the next press does not fall
         // into the fade of this replay.
         app->RunUntil([&] { return Find<Novel>() == nullptr && Fade::Instance()->Alpha() == 0; }, 600, Frame);
       }},
      {"album",
       [&](std::vector<Engine::Label*>& marks) {
         auto window = Await(SelectAlbumWindow::Instantiate());
         // The numbers run parallel to the stills: first belongs to chapter 1, second to chapter
         // 3.
         window->Show(LocalizationKey::CreateRaw("画像"), {first, second}, {1, 3});
         app->RunFor(0.2, Frame);
         std::vector<Engine::Button*> buttons;
         for (auto* item : Items<SelectAlbumItem>(*window)) {
           buttons.push_back(item->Button());
           marks.push_back(item->mark.Get());
         }
         return buttons;
       },
       [&] { return Viewer() != nullptr; },
       [&] {
         Viewer()->OnCanceled();
         app->RunFrames(2, Frame);
       }},
  };
  for (const List& list : lists) {
    SCOPED_TRACE(list.name);
    std::vector<Engine::Label*> marks;
    std::vector<Engine::Button*> buttons = list.open(marks);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(marks[0]->text(), std::string("★ ") + SpoilerGuard::ClearedKey);
    EXPECT_EQ(marks[1]->text(), SpoilerGuard::NotClearedKey);
    EXPECT_TRUE(marks[0]->gameObject().activeInHierarchy() && marks[1]->gameObject().activeInHierarchy());

    // Searched anew at each use: an answered dialog closes, and the next press brings up another.
    auto question = [&] { return Find<YesNoDialog>(); };
    // The 0.3 s after the click leave time for the dialog to load and appear; a check straight
    // after the click would be too early.
    auto press = [&](Engine::Button* button) {
      button->Click();
      app->RunFor(0.3, Frame);
    };
    // Cleared: opens at once.
    press(buttons[0]);
    EXPECT_EQ(question(), nullptr);
    ASSERT_TRUE(app->RunUntil(list.opened, 300, Frame));
    list.close();
    // Not cleared: asks; "not yet" opens nothing, and the next press asks again.
    press(buttons[1]);
    ASSERT_NE(question(), nullptr);
    EXPECT_EQ(question()->message->text(), SpoilerGuard::QuestionKey);
    // Refusing must not be remembered as an answer, which is why the same button is pressed again
    // below.
    question()->OnClickedNegativeButton();
    app->RunFor(0.5, Frame);
    EXPECT_FALSE(list.opened());
    press(buttons[1]);
    ASSERT_NE(question(), nullptr);
    question()->OnClickedPositiveButton();
    ASSERT_TRUE(app->RunUntil(list.opened, 300, Frame));
    list.close();
    // Once agreed to, it opens without asking.
    press(buttons[1]);
    EXPECT_EQ(question(), nullptr);
    ASSERT_TRUE(app->RunUntil(list.opened, 300, Frame));
    list.close();
  }
  Files::Prefs::Unload();
}

// Covers the pointer's ways through the viewer: a left click and the wheel page, a right click
// closes.
TEST_F(SelectWindowsTest, TheViewerPagesByClickAndWheelAndARightClickClosesIt) {
  auto a = Still(), b = Still(), c = Still();
  Engine::Ref<Album> viewer = Await(Album::Instantiate({a, b, c}, 0));
  ASSERT_TRUE(viewer);
  // The pointer stays at one point throughout, so only the kind of input decides what happens.
  const Engine::Vector2 still{960, 580};
  struct Step {
    const char* what;
    std::function<void()> act;
    std::int32_t index;
  };
  // The steps build on each other and must stay in this order. From page 0 the index goes 1, 2, 2,
  // 1; the third step is the one that meets the end.
  const std::vector<Step> steps = {
      {"a click on the still: the next", [&] { pointer->Click(still); }, 1},
      {"the wheel towards the player: the next", [&] { pointer->Scroll(still, -1); }, 2},
      {"a click at the end stays", [&] { pointer->Click(still); }, 2},
      {"the wheel away: the one before", [&] { pointer->Scroll(still, 1); }, 1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    app->RunFrames(1, Frame);
    EXPECT_EQ(viewer->index, step.index);
    EXPECT_EQ(viewer->image->sprite(), viewer->sprites[static_cast<std::size_t>(step.index)]);
  }
  pointer->Click(still, Engine::PointerButton::Right);
  app->RunFrames(1, Frame);
  EXPECT_FALSE(viewer);
}

// Registers the recollection's name again with a builder that adds nothing, so the object loads
// but has no window component to hand back.
TEST_F(SelectWindowsTest, AWindowThatCannotBeLoadedFailsAndLetsGoOfTheBlocker) {
  app->resources().RegisterTemplate(SelectNovelWindow::WindowName, [](Engine::GameObject&) {});  // no controller
  auto opening = SelectNovelWindow::Instantiate();
  // Waits by hand, because Await would call Result() itself and the exception would escape the
  // check below.
  ASSERT_TRUE(app->RunUntil([&] { return opening.IsCompleted(); }, 60, Frame));
  EXPECT_THROW(opening.Result(), std::runtime_error);
  // Opening puts up a blocker over the screen. It must also come down on the failing path, or the
  // player could no longer click anything.
  EXPECT_FALSE(TopModal::Instance()->IsShown());
}

}  // namespace
}  // namespace Orin::Titles
