/*
 * Stores cells row by row in flat arrays, with every cell access passing through one
 * bounds-checked index. For a path search the board acts as a graph: Neighbours yields edges
 * lazily, GetCost prices each one, and DistanceMap consumes them. A missing cost marks a disabled
 * cell, which is never yielded as a neighbour.
 */
#include "orin/math/HalfShiftBoard.h"

#include <array>
#include <stdexcept>
#include <string>

#include "orin/math/Vector2IntUtil.h"

namespace Orin {

HalfShiftBoard::HalfShiftBoard(int w, int h) : width_(w), height_(h) {
  // Tested before the casts below, which would turn -1 into a huge unsigned count. A zero side is
  // allowed and gives a board without cells.
  if (w < 0 || h < 0) throw std::invalid_argument("board size must not be negative");
  const auto cells = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  costs_.assign(cells, 1.0);
  halfUpCells_.assign(cells, 0);
}

int HalfShiftBoard::Index(int i, int j) const {
  if (!Contains(i, j))
    throw std::out_of_range("cell (" + std::to_string(i) + ", " + std::to_string(j) + ") is outside the board");
  // On a board 5 wide, cell (2, 3) is at 3 * 5 + 2 = 17.
  return j * width_ + i;
}

void HalfShiftBoard::SetCost(int i, int j, int cost) { costs_[Index(i, j)] = cost; }
void HalfShiftBoard::Disable(int i, int j) { costs_[Index(i, j)].reset(); }
std::optional<double> HalfShiftBoard::Cost(int i, int j) const { return costs_[Index(i, j)]; }
bool HalfShiftBoard::IsHalfUp(int i, int j) const { return halfUpCells_[Index(i, j)] != 0; }
void HalfShiftBoard::SetHalfUp(int i, int j, bool halfUp) { halfUpCells_[Index(i, j)] = halfUp ? 1 : 0; }

// Only the entered cell is charged, so a step and its way back can differ in cost. A negative
// total makes DistanceMap throw.
double HalfShiftBoard::GetCost(Vector2Int from, Vector2Int direction) const {
  const Vector2Int to = from + direction;
  const std::optional<double> cost = Cost(to.x, to.y);
  if (!cost) throw std::logic_error("cell (" + std::to_string(to.x) + ", " + std::to_string(to.y) + ") is disabled");
  double total = *cost;
  if (directionCostMap_) {
    if (auto extra = directionCostMap_->find(direction); extra != directionCostMap_->end()) total += extra->second;
  }
  return total;
}

std::optional<HalfShiftBoard::Edges> HalfShiftBoard::GetNextNodeDistancesFrom(const Vector2Int& node) const {
  return Neighbours(node);
}

// The node is taken by value because the body runs after the call returns; the board itself is not
// copied and must outlive the walk.
HalfShiftBoard::Edges HalfShiftBoard::Neighbours(Vector2Int node) const {
  if (!Contains(node)) co_return;
  for (const Vector2Int direction : Vector2IntUtil::Directions) {
    const Vector2Int next = node + direction;
    // Contains has to come first, since IsEnabled throws for a cell outside the board.
    if (Contains(next) && IsEnabled(next.x, next.y)) co_yield Edge{next, GetCost(node, direction)};
  }
  // Diagonal contacts only exist between a half-up cell and a lower one.
  const bool halfUp = IsHalfUp(node.x, node.y);
  // A half-up cell (2, 0) touches (1, 1) and (3, 1) if those are not half-up; from (1, 1) the
  // downward pair leads back to (2, 0), so contacts hold both ways.
  static constexpr std::array<Vector2Int, 2> kUpward{Vector2Int{-1, 1}, Vector2Int{1, 1}};
  static constexpr std::array<Vector2Int, 2> kDownward{Vector2Int{-1, -1}, Vector2Int{1, -1}};
  for (const Vector2Int direction : halfUp ? kUpward : kDownward) {
    const Vector2Int next = node + direction;
    if (Contains(next) && IsHalfUp(next.x, next.y) != halfUp && IsEnabled(next.x, next.y))
      co_yield Edge{next, GetCost(node, direction)};
  }
}

// The search finishes inside this call, so later board changes do not alter the result. The start
// has distance 0, even when disabled.
DistanceMap<Engine::Vector2Int> HalfShiftBoard::ComputeDistancesFrom(Vector2Int node, double maxDistance) const {
  return DistanceMap<Vector2Int>(*this, node, maxDistance);
}

}  // namespace Orin
