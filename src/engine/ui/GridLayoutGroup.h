#pragma once
// Children in a grid of equal cells, filled row by row (or column by column) from a corner.
#include "engine/ui/LayoutGroup.h"

namespace Engine {

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

 private:
  void SetCellsAlongAxis(int axis);
};

}  // namespace Engine
