/*
 * Checks that a weakly cached asset is shared while something still holds it and is made afresh
 * once nothing does, by the synchronous and the asynchronous load alike. The fixture registers one
 * factory and counts its runs, so a serial number or the count tells a shared copy from a new one.
 * Tasks that may still be pending go through Await, which runs the app until they complete.
 */
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "orin/files/LoadingProgress.h"
#include "orin/files/ResourcesUtil.h"
#include "orin/files/WeakCachedResource.h"
#include "support/TestApp.h"

using namespace Orin::Files;

namespace {

struct Dialog {
  int serial;
};
struct Other {};

struct WeakCache : ::testing::Test {
  Testing::TestApp app;
  int made = 0;
  void SetUp() override {
    // The increment comes first, so the first copy has serial 1 and the next 2.
    app->resources().Register<Dialog>("CacheDialog", [this] { return std::make_shared<Dialog>(Dialog{++made}); });
  }
  template <class T>
  std::shared_ptr<T> Await(Engine::Task<std::shared_ptr<T>> task) {
    // EXPECT, since gtest's ASSERT macros cannot be used in a function that returns a value; after
    // a timeout Result() is still called.
    EXPECT_TRUE(app->RunUntil([&] { return task.IsCompleted(); }, 10));
    return task.Result();
  }
};

TEST_F(WeakCache, ASecondRequestWhileInUseSharesTheCopy) {
  auto first = Await(WeakCachedResource<Dialog>::LoadAsync("CacheDialog"));
  ASSERT_NE(first, nullptr);
  auto again = WeakCachedResource<Dialog>::LoadAsync("CacheDialog");
  EXPECT_TRUE(again.IsCompleted()) << "a live copy is handed out at once, without a load";
  EXPECT_EQ(again.Result(), first);
  EXPECT_EQ(WeakCachedResource<Dialog>::Load("CacheDialog"), first);

  // The resources drop their own reference, but somebody still uses the dialog.
  Engine::Resources::UnloadUnusedAssets();
  EXPECT_EQ(Await(WeakCachedResource<Dialog>::LoadAsync("CacheDialog")), first);
  EXPECT_EQ(made, 1);
}

TEST_F(WeakCache, AReleasedAssetIsLoadedAgain) {
  auto first = Await(WeakCachedResource<Dialog>::LoadAsync("CacheDialog"));
  // Watches the dialog without keeping it alive; first must be reset before the unload, or the
  // copy would survive it.
  std::weak_ptr<Dialog> watch = first;
  first.reset();
  Engine::Resources::UnloadUnusedAssets();
  ASSERT_TRUE(watch.expired()) << "nothing holds it any more";

  auto second = Await(WeakCachedResource<Dialog>::LoadAsync("CacheDialog"));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->serial, 2) << "made afresh";
  EXPECT_EQ(WeakCachedResource<Dialog>::Load("CacheDialog"), second) << "and the entry points at the new copy";

  second.reset();
  Engine::Resources::UnloadUnusedAssets();
  EXPECT_EQ(WeakCachedResource<Dialog>::Load("CacheDialog")->serial, 3) << "the synchronous form reloads too";
}

TEST_F(WeakCache, MissingOrOtherTypeGivesNone) {
  EXPECT_EQ(WeakCachedResource<Dialog>::Load("NoSuchDialog"), nullptr);
  EXPECT_EQ(Await(WeakCachedResource<Dialog>::LoadAsync("NoSuchDialog")), nullptr);
  EXPECT_EQ(Await(WeakCachedResource<Other>::LoadAsync("CacheDialog")), nullptr);
  EXPECT_EQ(Await(ResourcesUtil::LoadAsync<Other>("CacheDialog")), nullptr);
  // Asking for the wrong type must not run the factory either.
  EXPECT_EQ(made, 0);
}

TEST_F(WeakCache, AsynchronousLoadsCountInTheProgress) {
  auto task = ResourcesUtil::LoadAsync<Dialog>("CacheDialog");
  // Read before the app runs again, so the load has to count from the call itself.
  EXPECT_EQ(LoadingProgress::Instance().operationCount(), 1u);
  EXPECT_FLOAT_EQ(LoadingProgress::Instance().GetProgress(), 0.0f);
  EXPECT_NE(Await(std::move(task)), nullptr);
  EXPECT_FLOAT_EQ(LoadingProgress::Instance().GetProgress(), 1.0f);
  EXPECT_EQ(LoadingProgress::Instance().operationCount(), 0u);
}

}  // namespace
