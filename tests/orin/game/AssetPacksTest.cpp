// The browser build's asset packs (tools/web/packs.json) against what the game loads: each
// chapter, made from its scripts and story files and played into its battle, reads only files
// of the first download and of the packs the title fetches for it; the recollection's and
// the album's lists likewise. And a pack that is fetched arrives as files the game then
// finds, a failing one is tried again and ends with a message, a damaged one is refused.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleBuilder.h"
#include "engine/assets/AssetPacks.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioModule.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/render/Window.h"
#include "orin/GameResources.h"
#include "orin/battle/ChapterTask.h"
#include "orin/battle/SpeedBattle.h"
#include "orin/battle/SpeedBattleScene.h"
#include "orin/localization/LocalizationInitializer.h"
#include "orin/novels/AppScript.h"
#include "orin/novels/ChangeImage.h"
#include "orin/novels/CharacterImage.h"
#include "orin/novels/MemoryScript.h"
#include "orin/novels/StoryAssets.h"
#include "orin/novels/Talk.h"
#include "orin/novels/Wardrobe.h"
#include "orin/screens/PackFetch.h"
#include "orin/sound/GameMusic.h"
#include "orin/sound/Music.h"
#include "orin/sound/MusicSymbol.h"
#include "support/TestApp.h"

namespace Orin {
namespace {

using SpeedBattleChapters::ChapterTask;

// packs.json: which pack holds each asset file, and what each pack needs.
class PackList {
 public:
  PackList() {
    std::ifstream in(Testing::SourceDir() / "tools/web/packs.json");
    const auto json = nlohmann::json::parse(in);
    for (const auto& pack : json.at("packs")) {
      const std::string name = pack.at("name");
      needs_[name] = pack.value("needs", std::vector<std::string>{});
      for (const std::string glob : pack.at("files")) patterns_.push_back({name, Pattern(glob)});
    }
  }
  // The pack that holds the file (a path under assets/), none for the first download.
  std::optional<std::string> PackOf(const std::string& file) const {
    for (const auto& [pack, regex] : patterns_)
      if (std::regex_match(file, regex)) return pack;
    return std::nullopt;
  }
  // The packs and, through their needs, every pack they bring.
  std::set<std::string> Closure(const std::vector<std::string>& packs) const {
    std::set<std::string> out;
    std::vector<std::string> todo = packs;
    while (!todo.empty()) {
      std::string p = todo.back();
      todo.pop_back();
      if (!out.insert(p).second) continue;
      if (auto it = needs_.find(p); it != needs_.end()) todo.insert(todo.end(), it->second.begin(), it->second.end());
    }
    return out;
  }
  bool Known(const std::string& pack) const { return needs_.count(pack) != 0; }

 private:
  static std::regex Pattern(const std::string& glob) {
    std::string out;
    for (std::size_t i = 0; i < glob.size(); ++i) {
      if (glob.compare(i, 2, "**") == 0) {
        out += ".*";
        ++i;
      } else if (glob[i] == '*') {
        out += "[^/]*";
      } else {
        if (std::string("\\^$.|?+()[]{}").find(glob[i]) != std::string::npos) out += '\\';
        out += glob[i];
      }
    }
    return std::regex(out);
  }
  std::vector<std::pair<std::string, std::regex>> patterns_;
  std::map<std::string, std::vector<std::string>> needs_;
};

// The game with every file it reads recorded, as paths under assets/.
class Recorded {
 public:
  explicit Recorded(Testing::TestApp& app) {
    const auto assets = std::filesystem::weakly_canonical(Testing::SourceDir() / "assets");
    app->resources().SetFileObserver([this, assets](const std::filesystem::path& path) {
      const auto rel = std::filesystem::weakly_canonical(path).lexically_relative(assets).generic_string();
      if (!rel.empty() && rel.rfind("..", 0) != 0) files.insert(rel);  // the build's own (the table) ship first
    });
  }
  std::set<std::string> files;
};

// Every file read that neither the first download nor the given packs hold.
std::vector<std::string> Outside(const PackList& list, const std::set<std::string>& files, const std::vector<std::string>& packs) {
  const std::set<std::string> have = list.Closure(packs);
  std::vector<std::string> out;
  for (const auto& file : files)
    if (auto pack = list.PackOf(file); pack && !have.count(*pack)) out.push_back(file + " (in " + *pack + ")");
  return out;
}

class AssetPacksTest : public ::testing::Test {
 protected:
  AssetPacksTest() {
    Engine::WindowModule::Install(*app).SetHeadlessSize(320, 180);
    Engine::AudioModule::Install(*app);
    GameResources::Register(*app);
    app.LoadEmptyScene();
  }
  // Every look of every picture a script shows, in the outfit, with and without glasses.
  static void LookAtEveryPicture(const Novels::Script& script, Outfit outfit) {
    Wardrobe::Wear(outfit);
    const Novels::CompiledScript compiled = script.Compile();
    for (const Novels::CommandPtr& command : compiled.commands()) {
      std::shared_ptr<Novels::INovelImage> shown;
      if (auto* talk = dynamic_cast<Novels::Talk*>(command.get())) shown = talk->Talker();
      if (auto* change = dynamic_cast<Novels::ChangeImage*>(command.get())) shown = change->Image();
      if (!shown) continue;
      for (bool glasses : {false, true}) {
        Wardrobe::SetGlasses(glasses);
        shown->Sprite();
      }
    }
    Wardrobe::SetGlasses(false);
  }

  Testing::TestApp app;
  PackList list;
};

TEST_F(AssetPacksTest, TheTitleFetchesPacksThePackListKnows) {
  for (int chapter = 1; chapter <= 3; ++chapter)
    for (const auto& pack : PackFetch::Chapter(chapter)) EXPECT_TRUE(list.Known(pack)) << pack;
  for (const auto& pack : PackFetch::Lists()) EXPECT_TRUE(list.Known(pack)) << pack;
  // The check below tells a file of another chapter's pack from the first download.
  EXPECT_EQ(list.PackOf("story/A_image1.png"), "stills1");
  EXPECT_EQ(list.PackOf("title/backdrop.png"), std::nullopt);
  EXPECT_EQ(Outside(list, {"story/A_image1.png", "title/logo.png"}, PackFetch::Chapter(2)),
            std::vector<std::string>{"story/A_image1.png (in stills1)"});
}

// One chapter at a time, each in an app of its own, so no file read for another hides one.
class ChapterPacksTest : public AssetPacksTest, public ::testing::WithParamInterface<int> {};

TEST_P(ChapterPacksTest, EverythingTheChapterLoadsIsInTheFirstDownloadOrItsPacks) {
  const int number = GetParam();
  const char* names[] = {ChapterTask::Chapter1, ChapterTask::Chapter2, ChapterTask::Chapter3};
  Localizations::LocalizationInitializer::Initialize();  // the battle's labels
  GameMusic::Store();  // every piece is named at once; which ones the chapter plays is taken below
  Recorded recorded(app);
  auto chapter = Engine::Resources::Load<ChapterTask>(names[number - 1]);
  ASSERT_TRUE(chapter && chapter->beforeBattleScript && chapter->eventScript);
  std::set<std::string> music;
  for (const std::shared_ptr<Novels::Script>& script :
       {chapter->beforeBattleScript, std::shared_ptr<Novels::Script>(chapter->eventScript)}) {
    LookAtEveryPicture(*script, chapter->outfit);
    if (auto* named = dynamic_cast<const AppScript*>(script.get()))
      for (const auto& [name, piece] : named->StoryNames().music)
        if (piece) music.insert(piece->name());
  }
  // Its battle, as the chapter opens it: the table, the cards, her voices and the music.
  app->scenes().Register(SpeedBattles::SpeedBattleSceneName, SpeedBattles::BuildSpeedBattleScene);
  app->scenes().LoadScene(SpeedBattles::SpeedBattleSceneName);
  app->RunFrames(5);
  SpeedBattle* battle = nullptr;
  for (Engine::GameObject* root : app->scenes().GetActiveScene()->GetRootObjects())
    if (!battle) battle = root->GetComponentInChildren<SpeedBattle>();
  ASSERT_TRUE(battle && battle->bgm);
  music.insert(battle->bgm->name());
  if (number == SpeedBattle::LastChapter && battle->lastChapterBgm) music.insert(battle->lastChapterBgm->name());
  for (const auto& piece : music) recorded.files.insert("music/" + piece + ".ogg");

  EXPECT_TRUE(recorded.files.count("story/bg_Before" + std::string(1, static_cast<char>('A' + number - 1)) + ".png"))
      << "the recording missed the chapter's first backdrop";
  EXPECT_EQ(Outside(list, recorded.files, PackFetch::Chapter(number)), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Chapters, ChapterPacksTest, ::testing::Values(1, 2, 3));

TEST_F(AssetPacksTest, TheRecollectionAndAlbumListsLoadOnlyWhatTheirPacksHold) {
  Recorded recorded(app);
  // The events as the title makes them, their stills and the lists' small pictures.
  std::size_t stills = 0;
  for (const char* name : {ChapterTask::Chapter1, ChapterTask::Chapter2, ChapterTask::Chapter3}) {
    auto chapter = Engine::Resources::Load<ChapterTask>(name);
    ASSERT_TRUE(chapter && chapter->eventScript);
    // What the lists take from an event: its stills and its thumbnail (the chapter's own
    // files it was made with are the chapter's packs, fetched when it replays).
    recorded.files.clear();
    Novels::StoryAssets::Thumbnail(chapter->eventScript->Thumbnail(), "recollection");
    for (const auto& still : chapter->eventScript->BuildAlbum()) {
      ASSERT_TRUE(still);
      ++stills;
      recorded.files.insert(still->name() + ".png");
      Novels::StoryAssets::Thumbnail(still, "album");
    }
    recorded.files.insert(chapter->eventScript->Thumbnail()->name() + ".png");
    EXPECT_EQ(Outside(list, recorded.files, PackFetch::Lists()), std::vector<std::string>{}) << name;
  }
  EXPECT_GT(stills, 9u);
}

// A pack made from a small folder, its index beside it, the game's packs folder in the data.
class PackLoadTest : public ::testing::Test {
 protected:
  PackLoadTest() {
    std::filesystem::create_directories(source.path() / "story");
    std::ofstream(source.path() / "story/note.txt") << "arrived";
    bundle = Engine::AssetBundleBuilder::Build(source.path(), "extra");
    std::filesystem::create_directories(served.path() / "packs");
    std::ofstream(served.path() / "packs/extra.bundle", std::ios::binary)
        .write(reinterpret_cast<const char*>(bundle.data()), static_cast<std::streamsize>(bundle.size()));
    const nlohmann::json index = {{"packs", {{{"name", "extra"}, {"file", "packs/extra.bundle"},
                                              {"bytes", bundle.size()}, {"crc", Engine::AssetBundle::Crc32(bundle)},
                                              {"needs", nlohmann::json::array()}, {"assets", {"story/note"}}}}}};
    std::ofstream(served.path() / "packs.json") << index.dump();
    Engine::AppOptions options;
    options.assetDirectories = {served.path()};
    app.emplace(options);
  }
  Engine::AssetPacks& packs() { return (*app)->resources().packs(); }
  std::shared_ptr<Engine::AssetPackRequest> LoadAndWait(const std::string& name, double seconds = 20) {
    auto request = packs().LoadAsync(name);
    (*app)->RunUntil([&] { return request->isDone(); }, static_cast<int>(seconds * 10), 0.1);
    return request;
  }

  Testing::TempDir source, served;
  Engine::Bytes bundle;
  std::optional<Testing::TestApp> app;
};

TEST_F(PackLoadTest, AFetchedPacksFilesAreFoundAsAssets) {
  EXPECT_FALSE(Engine::Resources::Load<Engine::TextAsset>("story/note"));
  EXPECT_TRUE(packs().Pending("story/note"));
  auto request = LoadAndWait("extra");
  ASSERT_TRUE(request->isDone());
  EXPECT_TRUE(request->ok) << request->error;
  EXPECT_TRUE(packs().Ready("extra"));
  EXPECT_FALSE(packs().Pending("story/note"));
  auto note = Engine::Resources::Load<Engine::TextAsset>("story/note");
  ASSERT_TRUE(note);
  EXPECT_EQ(note->text, "arrived");
  // Ready now: at once, without another fetch.
  EXPECT_TRUE(packs().LoadAsync("extra")->isDone());
}

TEST_F(PackLoadTest, AFailingFetchIsTriedAgainThenEndsWithAMessage) {
  Engine::LogCapture log;
  int calls = 0;
  packs().SetFetcher([&calls](const Engine::AssetPacks::Pack&, const std::filesystem::path&, std::function<void(float)>,
                              std::function<void(std::optional<Engine::Bytes>, std::string)> done) {
    ++calls;
    done(std::nullopt, "no connection");
  });
  auto request = LoadAndWait("extra");
  ASSERT_TRUE(request->isDone());
  EXPECT_FALSE(request->ok);
  EXPECT_EQ(request->error, "no connection");
  EXPECT_EQ(calls, Engine::AssetPacks::MaxAttempts);
  EXPECT_TRUE(log.Contains("cannot fetch asset pack extra (attempt 1 of 4): no connection; trying again in 1 s"));
  EXPECT_TRUE(log.Contains("cannot fetch asset pack extra: no connection"));
  EXPECT_FALSE(packs().Ready("extra"));
  // A later try starts afresh, and one that gets through loads the pack.
  packs().SetFetcher([this](const Engine::AssetPacks::Pack&, const std::filesystem::path&, std::function<void(float)> progress,
                            std::function<void(std::optional<Engine::Bytes>, std::string)> done) {
    progress(1);
    done(bundle, {});
  });
  EXPECT_TRUE(LoadAndWait("extra")->ok);
}

TEST_F(PackLoadTest, ADamagedOrUnknownPackIsRefused) {
  Engine::LogCapture log;
  packs().SetFetcher([this](const Engine::AssetPacks::Pack&, const std::filesystem::path&, std::function<void(float)>,
                            std::function<void(std::optional<Engine::Bytes>, std::string)> done) {
    Engine::Bytes damaged = bundle;
    damaged[damaged.size() / 2] ^= 0xff;
    done(damaged, {});
  });
  auto request = LoadAndWait("extra");
  EXPECT_FALSE(request->ok);
  EXPECT_EQ(request->error, "the download was damaged");
  EXPECT_FALSE(Engine::Resources::Load<Engine::TextAsset>("story/note"));
  auto unknown = packs().LoadAsync("nothing");
  EXPECT_TRUE(unknown->isDone());
  EXPECT_FALSE(unknown->ok);
}

}  // namespace
}  // namespace Orin
