/*
 * Steps a bare test app three times and expects the clock to have counted three frames.
 */
#include <gtest/gtest.h>

#include "support/TestApp.h"

TEST(AppSmoke, StepsFrames) {
  Testing::TestApp app;
  app->RunFrames(3, 0.02);
  EXPECT_EQ(app->clock().frameCount(), 3u);
}
