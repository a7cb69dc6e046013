#include "orin/files/GameRecords.h"

#include <gtest/gtest.h>

#include "orin/files/FileFactory.h"
#include "orin/files/Prefs.h"
#include "orin/files/SaveData.h"
#include "support/TestApp.h"

namespace Orin::Files {
namespace {

class GameRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override { Prefs::Unload(); }
  void TearDown() override { Prefs::Unload(); }
  // What the next start of the game reads: the store, not this run's memory.
  static void Restart() { Prefs::Unload(); }
  Testing::TestApp app;
};

TEST_F(GameRecordsTest, FiguresOfEveryGameSurviveARestart) {
  GameRecords::RecordLoss(2);
  GameRecords::RecordWin(2, 95.5);
  GameRecords::RecordLoss(2);
  GameRecords::RecordWin(2, 80.25);
  GameRecords::RecordWin(2, 120);  // slower: the best stays
  GameRecords::RecordWin(0, 1);    // a battle outside a chapter is not recorded
  Restart();
  EXPECT_EQ(GameRecords::Wins(2), 3);
  EXPECT_EQ(GameRecords::Losses(2), 2);
  ASSERT_TRUE(GameRecords::BestTime(2).has_value());
  EXPECT_NEAR(*GameRecords::BestTime(2), 80.25, 1e-3);
  EXPECT_EQ(GameRecords::Wins(1), 0);
  EXPECT_FALSE(GameRecords::BestTime(1).has_value());
  EXPECT_FALSE(Prefs::HasKey(GameRecords::WinsKey(0)));
}

TEST_F(GameRecordsTest, AnOlderProgressFileWithoutFiguresStillLoads) {
  // Progress as the game wrote it before it kept any figures: only cleared flags.
  FileFactory::Instance()->Save(Prefs::Filename, Dictionary{{SaveData::Key::Chapter1Cleared, true}});
  Restart();
  EXPECT_TRUE(GameRecords::Cleared(1));
  EXPECT_FALSE(GameRecords::Cleared(2));
  EXPECT_EQ(GameRecords::Wins(1), 0);
  EXPECT_EQ(GameRecords::Losses(1), 0);
  EXPECT_FALSE(GameRecords::BestTime(1).has_value());
  EXPECT_FALSE(GameRecords::RulesSeen());

  // New figures go in beside the old flag, which stays.
  GameRecords::RecordWin(1, 61);
  GameRecords::SetRulesSeen();
  Restart();
  EXPECT_TRUE(GameRecords::Cleared(1));
  EXPECT_EQ(GameRecords::Wins(1), 1);
  EXPECT_TRUE(GameRecords::RulesSeen());
}

TEST_F(GameRecordsTest, NonsenseInTheStoreReadsAsNoFigures) {
  // Hand-edited or damaged values: negative counts and a negative time count for nothing.
  FileFactory::Instance()->Save(Prefs::Filename, Dictionary{{GameRecords::WinsKey(3), -4.0},
                                                            {GameRecords::BestTimeKey(3), -1.0},
                                                            {GameRecords::LossesKey(3), "many"}});
  Restart();
  EXPECT_EQ(GameRecords::Wins(3), 0);
  EXPECT_EQ(GameRecords::Losses(3), 0);
  EXPECT_FALSE(GameRecords::BestTime(3).has_value());
  GameRecords::RecordWin(3, 42);
  EXPECT_EQ(GameRecords::Wins(3), 1);
  EXPECT_NEAR(*GameRecords::BestTime(3), 42, 1e-3);
}

}  // namespace
}  // namespace Orin::Files
