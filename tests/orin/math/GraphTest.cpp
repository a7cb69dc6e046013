/*
 * Covers the shortest-distance search of DistanceMap and the grid HalfShiftBoard that feeds it. A
 * graph answers for one node with a sequence of neighbours and edge costs, or with no sequence at
 * all; the search adds these costs up from a pivot and keeps the shortest distance to each node
 * within a maximum. The board derives its edges from cell costs, disabled cells, half-up flags and
 * optional extras per direction. A small hand-written graph covers what a board does not show.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "orin/math/DistanceMap.h"
#include "orin/math/HalfShiftBoard.h"
#include "orin/math/Vector2IntUtil.h"

namespace {

using Engine::Vector2Int;
using Orin::HalfShiftBoard;

// Collects the edges in the order given, since the tests compare that order too. No sequence and
// an empty sequence both give an empty vector, so callers cannot tell them apart.
std::vector<std::pair<Vector2Int, double>> Neighbours(const HalfShiftBoard& board, Vector2Int node) {
  std::vector<std::pair<Vector2Int, double>> out;
  auto seq = board.GetNextNodeDistancesFrom(node);
  if (seq)
    for (const auto& e : *seq) out.push_back(e);
  return out;
}

std::vector<Vector2Int> Cells(const std::vector<std::pair<Vector2Int, double>>& edges) {
  std::vector<Vector2Int> out;
  for (auto& e : edges) out.push_back(e.first);
  return out;
}

TEST(Vector2IntUtil, DirectionsGoRightUpLeftDown) {
  // The board lists its side neighbours in this same order, so a change here also changes the
  // expected lists below.
  EXPECT_EQ(Orin::Vector2IntUtil::Directions[0], Vector2Int(1, 0));
  EXPECT_EQ(Orin::Vector2IntUtil::Directions[1], Vector2Int(0, 1));
  EXPECT_EQ(Orin::Vector2IntUtil::Directions[2], Vector2Int(-1, 0));
  EXPECT_EQ(Orin::Vector2IntUtil::Directions[3], Vector2Int(0, -1));
}

TEST(HalfShiftBoard, NewBoardHasUnitCostsAndNoHalfUpCells) {
  HalfShiftBoard board(3, 2);
  EXPECT_EQ(board.Width(), 3);
  EXPECT_EQ(board.Height(), 2);
  EXPECT_EQ(board.Cost(2, 1), 1.0);
  EXPECT_FALSE(board.IsHalfUp(2, 1));
  EXPECT_FALSE(board.DirectionCostMap().has_value());
  EXPECT_TRUE(board.Contains(0, 0));
  EXPECT_FALSE(board.Contains(3, 0));
  EXPECT_FALSE(board.Contains(0, -1));
  // Contains answers false for a cell off the board, but writing to one throws.
  EXPECT_THROW(board.SetCost(3, 0, 1), std::out_of_range);
}

// The half-shift rules: a half-up cell also touches the lower cells up-left and up-right of
// it, a lower cell the half-up cells down-left and down-right; never two cells of the same kind.
TEST(HalfShiftBoard, HalfShiftNeighbours) {
  struct Case {
    const char* what;
    std::vector<Vector2Int> halfUp;
    Vector2Int node;
    std::vector<Vector2Int> expected;
  };
  // Up is +y, so from (1, 1) the upper diagonals are (0, 2) and (2, 2) and the lower ones (0, 0)
  // and (2, 0). Diagonals come after the four sides, left before right.
  const std::vector<Case> cases = {
      {"plain cell: four sides in order", {}, {1, 1}, {{2, 1}, {1, 2}, {0, 1}, {1, 0}}},
      {"corner cell", {}, {0, 0}, {{1, 0}, {0, 1}}},
      {"half-up cell reaches up-left and up-right lower cells", {{1, 1}}, {1, 1},
       {{2, 1}, {1, 2}, {0, 1}, {1, 0}, {0, 2}, {2, 2}}},
      {"half-up cell skips half-up diagonals", {{1, 1}, {0, 2}}, {1, 1}, {{2, 1}, {1, 2}, {0, 1}, {1, 0}, {2, 2}}},
      {"lower cell reaches half-up cells down-left and down-right", {{0, 0}, {2, 0}}, {1, 1},
       {{2, 1}, {1, 2}, {0, 1}, {1, 0}, {0, 0}, {2, 0}}},
      {"lower cell skips lower diagonals", {{0, 0}}, {1, 1}, {{2, 1}, {1, 2}, {0, 1}, {1, 0}, {0, 0}}},
      {"outside the board: nothing", {}, {5, 5}, {}},
  };
  for (const Case& c : cases) {
    HalfShiftBoard board(3, 3);
    for (Vector2Int h : c.halfUp) board.SetHalfUp(h.x, h.y, true);
    EXPECT_EQ(Cells(Neighbours(board, c.node)), c.expected) << c.what;
  }
}

TEST(HalfShiftBoard, DisabledCellsAreNotNeighboursAndCostsAddDirectionExtras) {
  HalfShiftBoard board(3, 3);
  board.SetHalfUp(1, 1, true);
  board.Disable(2, 1);
  board.Disable(0, 2);
  board.SetCost(1, 2, 4);
  // Extras are keyed by the offset of the step; a direction not listed adds nothing.
  board.SetDirectionCostMap(HalfShiftBoard::DirectionCosts{{{0, 1}, 0.5}, {{1, 1}, 2.0}});
  const auto edges = Neighbours(board, {1, 1});
  // An edge costs what the entered cell costs plus the extra: up is 4 + 0.5, up-right is 1 + 2.
  // Right and up-left are missing because those cells are disabled.
  const std::vector<std::pair<Vector2Int, double>> expected = {
      {{1, 2}, 4.5}, {{0, 1}, 1.0}, {{1, 0}, 1.0}, {{2, 2}, 3.0}};
  EXPECT_EQ(edges, expected);
}

TEST(DistanceMap, StopsAtTheMaximumDistance) {
  HalfShiftBoard board(3, 1);
  const auto map = board.ComputeDistancesFrom({0, 0}, 1);
  // The limit is inclusive: (1, 0) at exactly 1 is kept, and (2, 0) at 2 is left out.
  const std::map<Vector2Int, double> expected = {{{0, 0}, 0.0}, {{1, 0}, 1.0}};
  EXPECT_EQ(map.Distances(), expected);
  EXPECT_EQ(map.Pivot(), Vector2Int(0, 0));
  // Only the nodes taken from the queue had their neighbours asked for.
  EXPECT_EQ(map.Edges().size(), 2u);
  ASSERT_TRUE(map.Edges().at({1, 0}).has_value());
  // The stored edges of (1, 0) still include the one to (2, 0), although that node lies beyond the
  // limit.
  EXPECT_EQ(map.Edges().at({1, 0})->size(), 2u);
}

TEST(DistanceMap, DisabledCellsAreNeverEnteredAndExpensiveCellsLoseToADetour) {
  // 3 × 3: the straight way (0,1)→(1,1)→(2,1) costs 1 + 10; around the top it is 4.
  HalfShiftBoard board(3, 3);
  board.SetCost(1, 1, 10);
  board.Disable(1, 0);
  const auto map = board.ComputeDistancesFrom({0, 1}, 100);
  EXPECT_EQ(map.Distances().at({2, 1}), 4.0);
  // The start cell's own cost is not charged; stepping from it into (1, 1) costs that cell's 10.
  EXPECT_EQ(map.Distances().at({1, 1}), 10.0);
  EXPECT_EQ(map.Distances().count({1, 0}), 0u);
  // With (1, 0) disabled, (2, 0) is reached only through (2, 1), so it costs 4 + 1.
  EXPECT_EQ(map.Distances().at({2, 0}), 5.0);
}

// A graph whose first answer for a node is not its best, to show that later, shorter ways
// correct a distance, and that the graph is asked only once per node.
class CountingGraph : public Orin::IGraph<int> {
 public:
  // Mutable because the graph is queried through a const method.
  mutable std::map<int, int> asked;
  std::optional<Edges> GetNextNodeDistancesFrom(const int& node) const override {
    ++asked[node];
    if (node == 3) return std::nullopt;
    return Walk(node);
  }

 private:
  // Kept apart from its caller because a function that uses co_yield cannot also return
  // std::nullopt. The node is taken by value, so it lives as long as the coroutine does.
  static Edges Walk(int node) {
    if (node == 0) {
      // Node 2 is first offered at 10; the way through node 1 costs 1 + 1 = 2 and must replace it,
      // which also brings node 3 to 3 instead of 11.
      co_yield {2, 10.0};
      co_yield {1, 1.0};
    } else if (node == 1) {
      co_yield {2, 1.0};
    } else if (node == 2) {
      co_yield {3, 1.0};
    }
  }
};

TEST(DistanceMap, ShorterWaysFoundLaterCorrectTheDistance) {
  CountingGraph graph;
  const Orin::DistanceMap<int> map(graph, 0, 100);
  EXPECT_EQ(map.Distances().at(2), 2.0);
  EXPECT_EQ(map.Distances().at(3), 3.0);
  for (auto [node, count] : graph.asked) EXPECT_EQ(count, 1) << node;
  EXPECT_FALSE(map.Edges().at(3).has_value());  // the graph gave none
}

TEST(DistanceMap, NegativeEdgesAreRefusedInsteadOfLoopingForEver) {
  HalfShiftBoard board(2, 1);
  // Going back and forth between these two cells would lower the distance by 1 each time, so the
  // maximum of 10 could not end the search.
  board.SetCost(0, 0, -1);
  board.SetCost(1, 0, -1);
  EXPECT_THROW(board.ComputeDistancesFrom({0, 0}, 10), std::invalid_argument);
}

}  // namespace
