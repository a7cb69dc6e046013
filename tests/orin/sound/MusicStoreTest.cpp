/*
 * Checks where pieces of music come from: asset bundles loaded in the background, the game's own
 * registered pieces, and single files. The bundle tests write real bundles to a temporary folder,
 * add them to a store and step the app until the loads are in. Until then a lookup simply finds
 * nothing, as it does for a bundle that can't be loaded. A missing music file, by contrast, still
 * gives a piece, only without a clip.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "SoundTesting.h"
#include "engine/assets/AssetBundleBuilder.h"
#include "engine/assets/Resources.h"
#include "engine/base/Log.h"
#include "orin/sound/GameMusic.h"
#include "orin/sound/MusicAssetBundleStore.h"
#include "orin/sound/MusicStore.h"

using namespace Orin;
using namespace SoundTesting;

namespace {

class MusicStoreTest : public SoundTest {
 protected:
  // Registering first is what lets Resources::Load find the game's pieces by name in the tests
  // below.
  MusicStoreTest() { GameMusic::Register(app->resources()); }
  // Writes each piece as a short wave file under name_src/music, packs that folder into a bundle
  // and returns the path of the bundle file. The order of the names given is the order the store
  // test expects back.
  std::string WriteBundle(const std::string& name, const std::vector<std::string>& pieces) {
    auto folder = dir.path() / (name + "_src");
    std::filesystem::create_directories(folder / "music");
    for (const auto& piece : pieces) {
      auto bytes = ConstantWav(0.2f, 0.5);
      // The stream is a temporary, so the file is flushed and closed at the end of the statement,
      // before the builder reads the folder.
      std::ofstream(folder / "music" / (piece + ".wav"), std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // The map gives the .wav files the asset type Music, so they come out of the bundle as pieces
    // and not as bare clips.
    auto bundle = Engine::AssetBundleBuilder::Build(folder, name, {{".wav", "Music"}});
    auto path = dir.path() / (name + ".bundle");
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bundle.data()), static_cast<std::streamsize>(bundle.size()));
    return path.string();
  }
  Testing::TempDir dir;
};

TEST_F(MusicStoreTest, BundledPiecesAreFoundOnceTheirBundleHasLoaded) {
  MusicAssetBundleStore store;
  store.Add(WriteBundle("first", {"alpha", "beta"}), 0);
  store.Add(WriteBundle("second", {"gamma"}), 0);
  EXPECT_EQ(store.Get("alpha"), nullptr) << "still loading";
  EXPECT_TRUE(store.HasPendingLoads());
  // Stops either when no load is pending or when a piece from each bundle can be found, whichever
  // comes first.
  app->RunUntil([&] { return !store.HasPendingLoads() || (store.Get("gamma") && store.Get("alpha")); });
  auto alpha = store.Get("alpha");
  ASSERT_TRUE(alpha);
  EXPECT_TRUE(alpha->Loop());
  EXPECT_EQ(alpha->Volume(), 1.0f);
  EXPECT_EQ(alpha->Asset()->loadType(), Engine::AudioClipLoadType::Streaming);
  EXPECT_TRUE(store.Get("gamma"));
  EXPECT_EQ(store.Get("Alpha"), nullptr) << "names are exact";
  EXPECT_FALSE(store.HasPendingLoads()) << "the list goes once every load is in";
  ASSERT_EQ(store.musics().size(), 3u);
  // The two bundles load side by side, so either may come in first; a bundle's own pieces
  // keep their order.
  std::vector<std::string> names;
  for (const auto& music : store.musics()) names.push_back(music->name());
  auto alphaAt = std::find(names.begin(), names.end(), "alpha");
  ASSERT_NE(alphaAt, names.end());
  // Guards the dereference below: if alpha came last, the position after it would be the end of
  // the list.
  ASSERT_NE(alphaAt + 1, names.end());
  EXPECT_EQ(*(alphaAt + 1), "beta");
  EXPECT_NE(std::find(names.begin(), names.end(), "gamma"), names.end());
}

TEST_F(MusicStoreTest, ABundleThatCannotLoadAddsNothing) {
  MusicAssetBundleStore store;
  Engine::LogCapture log;
  store.Add((dir.path() / "missing.bundle").string(), 0);
  // Keeps asking for a name while the load fails, until the failed load has left the pending list.
  app->RunUntil([&] {
    store.Get("x");
    return !store.HasPendingLoads();
  }, 200);
  EXPECT_FALSE(store.HasPendingLoads());
  EXPECT_EQ(store.Get("alpha"), nullptr);
  EXPECT_TRUE(store.musics().empty());
}

TEST_F(MusicStoreTest, TheGamesPiecesAreTheSameObjectsHoweverTheyAreAskedFor) {
  auto title = Engine::Resources::Load<Music>(GameMusic::Title);
  ASSERT_TRUE(title);
  // The piece is still held here, so unloading must not lead to a second object at the next load.
  app->resources().UnloadUnusedAssets();
  EXPECT_EQ(title, Engine::Resources::Load<Music>(GameMusic::Title));
  EXPECT_EQ(title, GameMusic::Store()->Get(GameMusic::Title));
  EXPECT_EQ(title->name(), "title");
  // Until the piece's file exists, it is a piece without a clip, which plays as silence.
  if (title->Asset()) {
    EXPECT_EQ(title->Asset()->loadType(), Engine::AudioClipLoadType::Streaming);
  }
}

TEST_F(MusicStoreTest, AMissingFileGivesOneLogLineAndAPieceWithoutClip) {
  Engine::LogCapture log;
  auto piece = Music::FromAsset("nothing", "music/nothing");
  EXPECT_EQ(piece->Asset(), nullptr);
  // Comparing the whole list also proves that nothing else was logged.
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"missing music music/nothing"});
}

}  // namespace
