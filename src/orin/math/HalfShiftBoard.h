#pragma once
// A board of width × height cells in which any cell can sit half a cell higher than its
// neighbours in the row (a "half-up" cell), so that it also touches the lower cells up-left
// and up-right of it. Cells carry an entry cost or are disabled; distances over the board come
// from DistanceMap.
#include <map>
#include <optional>
#include <vector>

#include "engine/base/Math.h"
#include "orin/math/DistanceMap.h"
#include "orin/math/IGraph.h"

namespace Orin {

class HalfShiftBoard : public IGraph<Engine::Vector2Int> {
 public:
  using Vector2Int = Engine::Vector2Int;
  using DirectionCosts = std::map<Vector2Int, double>;

  // Every cell enabled with cost 1, none half-up, no extra direction costs.
  HalfShiftBoard(int w, int h);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Contains(int i, int j) const { return i >= 0 && i < width_ && j >= 0 && j < height_; }
  bool Contains(Vector2Int p) const { return Contains(p.x, p.y); }

  // These throw std::out_of_range for a cell outside the board.
  void SetCost(int i, int j, int cost);
  void Disable(int i, int j);
  std::optional<double> Cost(int i, int j) const;
  bool IsEnabled(int i, int j) const { return Cost(i, j).has_value(); }
  bool IsHalfUp(int i, int j) const;
  void SetHalfUp(int i, int j, bool halfUp);

  // Extra cost per direction of a step, added to the entered cell's cost; none by default.
  const std::optional<DirectionCosts>& DirectionCostMap() const { return directionCostMap_; }
  void SetDirectionCostMap(std::optional<DirectionCosts> map) { directionCostMap_ = std::move(map); }

  // The cost of stepping from `from` into from + direction. The target cell must be enabled.
  double GetCost(Vector2Int from, Vector2Int direction) const;

  // The enabled neighbours of a cell and the cost of entering each, computed as they are
  // walked; empty for a cell outside the board.
  std::optional<Edges> GetNextNodeDistancesFrom(const Vector2Int& node) const override;

  DistanceMap<Vector2Int> ComputeDistancesFrom(Vector2Int node, double maxDistance) const;

 private:
  int Index(int i, int j) const;
  Edges Neighbours(Vector2Int node) const;

  int width_, height_;
  std::vector<std::optional<double>> costs_;
  std::vector<char> halfUpCells_;
  std::optional<DirectionCosts> directionCostMap_;
};

}  // namespace Orin
