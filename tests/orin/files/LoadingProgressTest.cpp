/*
 * Checks the progress figure averaged over the registered loads. The tests share one
 * LoadingProgress instance, which takes operations through Add and drops a finished batch either
 * when GetProgress finds it complete or when the next Add begins a new one.
 */
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "orin/files/LoadingProgress.h"

using namespace Orin::Files;

namespace {

std::shared_ptr<Engine::AsyncOperation> Operation(float progress, bool done = false) {
  auto op = std::make_shared<Engine::AsyncOperation>();
  op->SetProgress(progress);
  if (done) op->Finish();
  return op;
}

struct Progress : ::testing::Test {
  // Resets nothing: a call returns the one shared instance with whatever it still holds.
  static LoadingProgress& Fresh() {
    return LoadingProgress::Instance();
  }
  LoadingProgress& progress = Fresh();
};

TEST_F(Progress, NothingRegisteredIsComplete) { EXPECT_FLOAT_EQ(progress.GetProgress(), 1.0f); }

TEST_F(Progress, OtherLoadsAreScaledByTheirActivationStop) {
  // A plain operation's progress is divided by 0.9: 0.45 counts as 0.5, and the finished one's 1
  // as about 1.111, uncapped while the other still runs. The mean is 0.8056.
  auto finished = Operation(0.3f), running = Operation(0.45f);
  progress.Add(finished);
  progress.Add(running);
  finished->Finish();
  EXPECT_NEAR(progress.GetProgress(), (1 / 0.9f + 0.5f) / 2, 1e-6);
  EXPECT_NEAR(progress.GetProgress(), 0.8056f, 1e-4);
  running->Finish();
  EXPECT_FLOAT_EQ(progress.GetProgress(), 1.0f);
  EXPECT_EQ(progress.operationCount(), 0u) << "a finished batch is cleared";
}

TEST_F(Progress, ResourceRequestsCountAsTheyAre) {
  // Requests are not divided: 0.5 stays 0.5 and equals the bundle's 0.45 / 0.9.
  auto request = std::make_shared<Engine::ResourceRequest<int>>();
  request->SetProgress(0.5f);
  auto bundle = Operation(0.45f);
  progress.Add(request);
  progress.Add(bundle);
  EXPECT_NEAR(progress.GetProgress(), (0.5f + 0.5f) / 2, 1e-6);
}

TEST_F(Progress, ANewLoadAfterAFinishedBatchStartsAfresh) {
  auto a = Operation(0), b = Operation(0);
  progress.Add(a);
  progress.Add(b);
  a->Finish();
  b->Finish();
  EXPECT_EQ(progress.operationCount(), 2u) << "finished loads stay until a new batch begins";
  auto c = Operation(0.9f);
  progress.Add(c);
  EXPECT_EQ(progress.operationCount(), 1u);
  EXPECT_NEAR(progress.GetProgress(), 1.0f, 1e-6);
}

TEST_F(Progress, ALoadItsOwnerLetGoOfCountsAsFinishedAndIsNotKeptAlive) {
  auto request = std::make_shared<Engine::ResourceRequest<int>>();
  request->asset = std::make_shared<int>(7);
  std::weak_ptr<int> asset = request->asset;
  auto running = Operation(0.45f);
  progress.Add(request);
  progress.Add(running);
  // Drops the last owner. The request then counts as 1.0, so the mean is (1 + 0.5) / 2 = 0.75.
  request.reset();
  EXPECT_TRUE(asset.expired()) << "the bar does not hold what was loaded";
  EXPECT_NEAR(progress.GetProgress(), (1.0f + 0.5f) / 2, 1e-6);
}

}  // namespace
