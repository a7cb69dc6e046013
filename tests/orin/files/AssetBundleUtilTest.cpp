/*
 * Checks that AssetBundleUtil::LoadAllAsync delivers the assets of the asked type from plain and
 * encrypted bundle files, and that a failure surfaces from the task's Result instead of the call.
 * The fixture writes both bundles before each test, and the tests run the app until a task
 * completes before taking its result. Loaded bundles stay registered by name, which the tests use
 * to see what a load left behind.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/AssetBundleBuilder.h"
#include "engine/assets/Resources.h"
#include "orin/files/AssetBundleUtil.h"
#include "orin/files/FileExceptions.h"
#include "orin/files/LoadingProgress.h"
#include "orin/files/Rijndael.h"
#include "support/TestApp.h"

using namespace Orin::Files;

namespace {

// SetUp encrypts with this pair and Decryptor defaults to it, so the two must stay in step.
const Rijndael::Key Key{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
const Rijndael::IV Iv{16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};

// Two bundles in a temporary folder, each named as its file: a plain one and the same
// contents encrypted.
struct Bundles : ::testing::Test {
  // Declared before app and therefore destroyed after it, so the folder outlives anything the app
  // still holds.
  Testing::TempDir dir;
  Testing::TestApp app;

  void SetUp() override {
    Testing::TempDir src;
    // The unnamed stream closes at the end of the statement, so the text is on disk before Build
    // reads the folder.
    std::ofstream(src.path() / "line1.txt") << "いち";
    std::ofstream(src.path() / "line2.txt") << "に";
    Write("plain.bundle", Engine::AssetBundleBuilder::Build(src.path(), "plain.bundle"));
    Engine::Bytes secret = Engine::AssetBundleBuilder::Build(src.path(), "secret.bundle");
    Write("secret.bundle", Rijndael(Key, Iv).CreateEncryptor().TransformFinalBlock(secret));
  }
  void Write(const std::string& name, const Engine::Bytes& bytes) {
    std::ofstream(dir.path() / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  static std::shared_ptr<CryptoTransform> Decryptor(Rijndael::Key key = Key) {
    return std::make_shared<CryptoTransform>(Rijndael(key, Iv).CreateDecryptor());
  }
  template <class T>
  T Await(Engine::Task<T> task) {
    // EXPECT and not ASSERT, because gtest's fatal assertions need a function returning void. The
    // 600 bounds the wait, so a stuck task fails the test instead of hanging it.
    EXPECT_TRUE(app->RunUntil([&] { return task.IsCompleted(); }, 600));
    return task.Result();
  }
  static std::vector<std::string> Texts(const std::vector<std::shared_ptr<Engine::TextAsset>>& assets) {
    std::vector<std::string> out;
    for (auto& a : assets) out.push_back(a->text);
    return out;
  }
};

TEST_F(Bundles, PlainBundleLoadsOnceAndIsFoundByName) {
  auto task = AssetBundleUtil::LoadAllAsync<Engine::TextAsset>("plain.bundle", 0, nullptr, dir.path().string());
  // Checked before the app runs again: a load that has only been started must not report itself as
  // complete.
  EXPECT_LT(LoadingProgress::Instance().GetProgress(), 1.0f);
  EXPECT_EQ(Texts(Await(std::move(task))), (std::vector<std::string>{"いち", "に"}));

  // The file is gone, yet the loaded bundle is still found under its name.
  std::filesystem::remove(dir.path() / "plain.bundle");
  auto again = Await(AssetBundleUtil::LoadAllAsync<Engine::TextAsset>("plain.bundle", 0, nullptr, dir.path().string()));
  EXPECT_EQ(again.size(), 2u);
  EXPECT_TRUE(Await(AssetBundleUtil::LoadAllAsync<Engine::JsonAsset>("plain.bundle", 0, nullptr, dir.path().string())).empty())
      << "only assets of the asked type";
}

TEST_F(Bundles, EncryptedBundleIsDecryptedOffTheMainThread) {
  auto texts = Await(AssetBundleUtil::LoadAllAsync<Engine::TextAsset>("secret.bundle", 5, Decryptor(), dir.path().string()));
  EXPECT_EQ(Texts(texts), (std::vector<std::string>{"いち", "に"}));
  EXPECT_NE(Engine::AssetBundle::GetLoaded("secret.bundle"), nullptr);
}

// Counts this process's open descriptors through Linux's /proc. The one opened for the listing
// itself is counted too, but equally in both counts, so it cancels out.
std::size_t OpenFiles() {
  std::size_t n = 0;
  for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

TEST_F(Bundles, FailuresFailTheTask) {
  const std::size_t filesBefore = OpenFiles();
  // The file exists and reads well, so this failure comes from decrypting; the two loads below
  // fail earlier, at the missing file, with and without a decryptor.
  auto wrongKey = AssetBundleUtil::LoadAllAsync<Engine::TextAsset>("secret.bundle", 0, Decryptor(Rijndael::Key{}),
                                                                   dir.path().string());
  ASSERT_TRUE(app->RunUntil([&] { return wrongKey.IsCompleted(); }, 600));
  EXPECT_THROW(wrongKey.Result(), CryptographicException);

  auto missing = AssetBundleUtil::LoadAllAsync<Engine::TextAsset>("none.bundle", 0, Decryptor(), dir.path().string());
  ASSERT_TRUE(app->RunUntil([&] { return missing.IsCompleted(); }, 600));
  EXPECT_THROW(missing.Result(), std::runtime_error);

  auto plainMissing = AssetBundleUtil::LoadAllAsync<Engine::TextAsset>("none.bundle", 0, nullptr, dir.path().string());
  ASSERT_TRUE(app->RunUntil([&] { return plainMissing.IsCompleted(); }, 600));
  EXPECT_THROW(plainMissing.Result(), std::runtime_error);
  // A failed decryption must not leave a bundle registered under the name, or a later load would
  // find it.
  EXPECT_EQ(Engine::AssetBundle::GetLoaded("secret.bundle"), nullptr);
  EXPECT_EQ(OpenFiles(), filesBefore) << "the bundle file is closed on the failing paths too";
}

}  // namespace
