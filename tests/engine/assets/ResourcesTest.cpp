/*
 * Tests loading assets by name and type, from registered factories, from files in an asset
 * directory and from bundles. Each test starts its own app, since the static Resources calls work
 * on the running one. A failed load is expected to give null, and the log is counted to tell the
 * silent failures from those that report a line.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/Resources.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "support/TestApp.h"

using namespace Engine;

namespace {

// MixerSettings and Portrait are unrelated types, so asking for one under the other's name shows
// the type check.
struct MixerSettings {
  float volume = 0.5f;
};
struct Portrait {};

TEST(Resources, TypedLoadingByNameAndWeakRelease) {
  Testing::TempDir assets;
  std::filesystem::create_directories(assets.path() / "scripts");
  std::ofstream(assets.path() / "scripts" / "intro.txt") << "こんにちは";
  std::ofstream(assets.path() / "broken.json") << "{ not json";
  Engine::AppOptions options;
  options.assetDirectories = {assets.path()};
  Testing::TestApp app(options);
  LogCapture log;

  int made = 0;
  // Counts how often the asset is really made, which tells a cached load from a new one.
  app->resources().Register<MixerSettings>("MixerManager", [&] {
    ++made;
    return std::make_shared<MixerSettings>();
  });
  auto mixer = Resources::Load<MixerSettings>("MixerManager");
  ASSERT_NE(mixer, nullptr);
  EXPECT_EQ(Resources::Load<MixerSettings>("MixerManager"), mixer) << "cached while loaded";
  EXPECT_EQ(Resources::Load<Portrait>("MixerManager"), nullptr) << "wrong type gives none";
  EXPECT_EQ(Resources::Load<MixerSettings>("Nothing"), nullptr);
  EXPECT_TRUE(log.Texts().empty()) << "a missing name or a wrong type logs nothing";

  auto text = Resources::Load<TextAsset>("scripts/intro");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "こんにちは");
  // A name that climbs out of the asset directory finds nothing.
  EXPECT_EQ(Resources::Load<TextAsset>("../outside"), nullptr);
  EXPECT_EQ(Resources::Load<JsonAsset>("broken"), nullptr);
  // The log was empty before the text loads, so this single line covers everything since then.
  EXPECT_EQ(log.Lines().size(), 1u) << "a broken file is worth one line";

  std::weak_ptr<MixerSettings> weak = mixer;
  // Drops the test's own reference. The registry's is then the last one, and it goes only when
  // unused assets are unloaded.
  mixer.reset();
  EXPECT_FALSE(weak.expired()) << "the registry still holds it";
  Resources::UnloadUnusedAssets();
  EXPECT_TRUE(weak.expired());
  EXPECT_NE(Resources::Load<MixerSettings>("MixerManager"), nullptr);
  EXPECT_EQ(made, 2) << "a released asset is made again on the next load";
}

TEST(Resources, AsyncRequestAndTemplates) {
  Testing::TestApp app;
  Scene& scene = app.LoadEmptyScene();
  app->resources().Register<MixerSettings>("MixerManager", [] { return std::make_shared<MixerSettings>(); });
  app->resources().RegisterTemplate("Dialog", [](GameObject& root) { root.CreateChild("Body"); });
  auto request = Resources::LoadAsync<MixerSettings>("MixerManager");
  // The request is never finished inline, even for an asset made on the spot; it needs a frame.
  EXPECT_FALSE(request->isDone());
  app->Step(1.0 / 60);
  EXPECT_TRUE(request->isDone());
  EXPECT_NE(request->asset, nullptr);

  auto tpl = Resources::Load<Template>("Dialog");
  ASSERT_NE(tpl, nullptr);
  GameObject* a = tpl->Instantiate();
  GameObject* b = tpl->Instantiate();
  EXPECT_NE(a, b);
  // Each Instantiate adds a separate root object to the loaded scene.
  EXPECT_EQ(scene.rootCount(), 2);
  EXPECT_NE(a->FindChild("Body"), nullptr);
}

TEST(AssetBundles, LoadCheckAndFailSafely) {
  Testing::TestApp app;
  LogCapture log;
  Bytes bytes = ReadFileBytes(ORIN_TEST_SAMPLE_BUNDLE);
  std::uint32_t crc = AssetBundle::Crc32(bytes);

  // Flipping one bit of the right checksum guarantees a mismatch while the bundle's bytes stay
  // intact.
  auto bad = AssetBundle::LoadFromMemory(bytes, crc ^ 1u);
  EXPECT_EQ(bad, nullptr);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].text.find("CRC"), std::string::npos);

  auto request = AssetBundle::LoadFromFileAsync(ORIN_TEST_SAMPLE_BUNDLE, crc);
  ASSERT_TRUE(app->RunUntil([&] { return request->isDone(); }, 1000));
  auto bundle = request->assetBundle;
  ASSERT_NE(bundle, nullptr);
  EXPECT_EQ(bundle->name(), "sample");
  // A loaded bundle can be looked up by its name until it is unloaded.
  EXPECT_EQ(AssetBundle::GetLoaded("sample"), bundle);
  auto hello = bundle->LoadAsset<TextAsset>("hello");
  ASSERT_NE(hello, nullptr);
  EXPECT_EQ(hello->text, "hello from a bundle");
  EXPECT_EQ(bundle->LoadAsset<MixerSettings>("hello"), nullptr);
  auto all = bundle->LoadAllAssetsAsync<TextAsset>();
  app->Step(1.0 / 60);
  ASSERT_TRUE(all->isDone());
  EXPECT_EQ(all->allAssets.size(), 3u);

  bundle->Unload(false);
  // The test still holds the bundle, yet it is no longer listed.
  EXPECT_EQ(AssetBundle::GetLoaded("sample"), nullptr);

  log.Clear();
  Bytes garbage(300, 0x5a);
  EXPECT_EQ(AssetBundle::LoadFromMemory(garbage), nullptr);
  auto missing = AssetBundle::LoadFromFileAsync("/nonexistent/x.bundle");
  ASSERT_TRUE(app->RunUntil([&] { return missing->isDone(); }, 1000));
  EXPECT_EQ(missing->assetBundle, nullptr);
  // The first half of a real bundle: it begins correctly and then ends too soon.
  Bytes truncated(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2));
  EXPECT_EQ(AssetBundle::LoadFromMemory(truncated), nullptr);
  // One line each for the garbage, the missing file and the truncated bundle.
  EXPECT_EQ(log.Lines().size(), 3u);
}

}  // namespace
