/*
 * Checks how the portrait set is loaded, shared and searched. The PortraitTest cases each build
 * their own app, register the portrait asset or leave it out, and then read pictures through the
 * static accessors or Instance(). Registration has to come before the first read, because that
 * read loads the set at once.
 */
#include "orin/novels/Portrait.h"

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/base/Log.h"
#include "support/TestApp.h"

namespace {

class PortraitTest : public ::testing::Test {};

TEST_F(PortraitTest, FirstUseLoadsAtOnceAndTheLaterStartUpLoadDoesNotReplaceIt) {
  Testing::TestApp app;
  int made = 0;
  app->resources().Register<Orin::Portrait>(Orin::Portrait::AssetName, [&] {
    ++made;
    return std::make_shared<Orin::Portrait>();
  });
  Orin::Portrait::BeforeSceneLoad();  // finishes at the next frame's update
  auto first = Orin::Portrait::通常();
  // No frame has run yet, so the read itself must have built the set.
  ASSERT_EQ(made, 1);
  // Make the background load build a set of its own, so a replacement would show.
  app->resources().UnloadUnusedAssets();
  app->RunFrames(3);
  EXPECT_EQ(made, 2);
  EXPECT_EQ(Orin::Portrait::通常(), first);
}

TEST_F(PortraitTest, StartUpLoadIsKeptWhenNothingAskedBefore) {
  Testing::TestApp app;
  auto stored = std::make_shared<Orin::Portrait>();
  app->resources().Register<Orin::Portrait>(Orin::Portrait::AssetName, [&] { return stored; });
  Orin::Portrait::BeforeSceneLoad();
  app->RunFrames(3);
  app->resources().UnloadUnusedAssets();
  EXPECT_EQ(Orin::Portrait::Instance(), stored);
}

TEST_F(PortraitTest, EachNameReachesItsOwnPicture) {
  Testing::TestApp app;
  Orin::Portrait::Register(app->resources());
  Engine::LogCapture log;
  auto portrait = Orin::Portrait::Instance();
  for (std::size_t i = 0; i < Orin::Portrait::Count; ++i) {
    auto image = portrait->Find(Orin::Portrait::Names[i]);
    EXPECT_EQ(image, portrait->images[i]) << Orin::Portrait::Names[i];
    // Two null pointers would pass the comparison above, so this rules out an empty slot before
    // image is used.
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->RegisterAlbum());
    EXPECT_FALSE(image->Sprite());  // no image loaders in this app: every picture is missing
  }
  // Even slots hold waist-up pictures and odd slots close-ups, so 12 is a waist-up and 15 a
  // close-up.
  EXPECT_EQ(Orin::Portrait::笑顔(), portrait->images[12]);
  EXPECT_EQ(Orin::Portrait::驚きアップ(), portrait->images[15]);
  EXPECT_EQ(portrait->Find("眠い"), nullptr);
  EXPECT_TRUE(log.Contains("missing portrait portraits/neutral_up"));
}

// Nothing is registered here, so the accessor has to hand out a picture object that merely has no
// sprite.
TEST_F(PortraitTest, MissingSetGivesEmptyPicturesAndOneLine) {
  Testing::TestApp app;
  Engine::LogCapture log;
  auto image = Orin::Portrait::怒る();
  ASSERT_TRUE(image);
  EXPECT_FALSE(image->Sprite());
  EXPECT_TRUE(log.Contains("cannot load Portrait"));
}

TEST(CharacterImage, CountsForTheAlbumUnlessItsAssetSaysNo) {
  EXPECT_TRUE(Orin::CharacterImage().RegisterAlbum());
  EXPECT_FALSE(Orin::CharacterImage(nullptr, false).RegisterAlbum());
}

}  // namespace
