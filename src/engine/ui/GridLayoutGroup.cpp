/*
 * Works out how much room a grid of equal cells asks for, then puts the children into the cells.
 * The two Calculate methods report sizes for one axis each, and the two SetLayout methods share
 * SetCellsAlongAxis. The horizontal pass only sets anchors and sizes, while the vertical pass
 * places the cells on both axes, so it has to come last. Each of the four runs the base class's
 * horizontal step before rectChildren() is read.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace Engine {

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  const int count = static_cast<int>(rectChildren().size());
  const int n = std::max(1, constraintCount);
  int minColumns = 0, preferredColumns = 0;
  if (constraint == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = n;
  } else if (constraint == Constraint::FixedRowCount) {
    // The 0.001 keeps float noise from adding a column to an exact division: 6 children in 3 rows
    // give 2 columns, 7 give 3.
    minColumns = preferredColumns = static_cast<int>(std::ceil(count / static_cast<float>(n) - 0.001f));
  } else {
    minColumns = 1;
    // A free grid can shrink to one column but prefers a nearly square shape: 10 children ask for
    // ceil(3.16) = 4 columns.
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  }
  float pad = padding().horizontal();
  // Each column is counted with a gap after it, and the last gap is taken off again: 3 columns of
  // 100 with spacing 10 need 330 - 10 = 320 plus padding.
  SetLayoutInputForAxis(pad + (cellSize.x + spacing.x) * minColumns - spacing.x,
                        pad + (cellSize.x + spacing.x) * preferredColumns - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  const int count = static_cast<int>(rectChildren().size());
  const int n = std::max(1, constraintCount);
  int minRows = 0;
  if (constraint == Constraint::FixedColumnCount) {
    minRows = static_cast<int>(std::ceil(count / static_cast<float>(n) - 0.001f));
  } else if (constraint == Constraint::FixedRowCount) {
    minRows = n;
  } else {
    // The row count depends on the width the rectangle has now, so the width must be settled
    // before this runs. A width of 350 with cells of 100 and spacing 10 fits floor(360 / 110) = 3
    // columns, so 7 children need 3 rows.
    float width = rectTransform().rect().width;
    int columns = std::max(1, static_cast<int>(std::floor((width - padding().horizontal() + spacing.x + 0.001f) /
                                                          (cellSize.x + spacing.x))));
    minRows = static_cast<int>(std::ceil(count / static_cast<float>(columns)));
  }
  float space = padding().vertical() + (cellSize.y + spacing.y) * minRows - spacing.y;
  SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  SetCellsAlongAxis(0);
}

void GridLayoutGroup::SetLayoutVertical() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  SetCellsAlongAxis(1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  const auto& children = rectChildren();
  const int count = static_cast<int>(children.size());
  if (axis == 0) {
    // Widths first; every cell is placed in the vertical pass, once the grid's height is known.
    for (RectTransform* c : children) {
      c->SetAnchors({0, 1}, {0, 1});
      c->SetSizeDelta(cellSize);
    }
    return;
  }
  if (count == 0) return;
  Rect r = rectTransform().rect();
  const int n = std::max(1, constraintCount);
  int cellsX = 1, cellsY = 1;
  // One gap is added to the space because n cells have only n - 1 gaps. A step of zero or less
  // cannot be divided by, so it counts as unlimited, and the clamps below bring that down to the
  // child count.
  auto fit = [](float space, float pad, float cell, float gap) {
    if (cell + gap <= 0) return INT_MAX;
    return std::max(1, static_cast<int>(std::floor((space - pad + gap + 0.001f) / (cell + gap))));
  };
  if (constraint == Constraint::FixedColumnCount) {
    cellsX = n;
    if (count > cellsX) cellsY = count / cellsX + (count % cellsX > 0 ? 1 : 0);
  } else if (constraint == Constraint::FixedRowCount) {
    cellsY = n;
    if (count > cellsY) cellsX = count / cellsY + (count % cellsY > 0 ? 1 : 0);
  } else {
    cellsX = fit(r.width, padding().horizontal(), cellSize.x, spacing.x);
    cellsY = fit(r.height, padding().vertical(), cellSize.y, spacing.y);
  }
  // Relies on the order of the Corner values: odd ones are on the right, and those from 2 up are
  // at the bottom.
  const int cornerX = static_cast<int>(startCorner) % 2;
  const int cornerY = static_cast<int>(startCorner) / 2;
  int perMainAxis, actualX, actualY;
  if (startAxis == Axis::Horizontal) {
    perMainAxis = cellsX;
    // Only cells in use count towards the block that gets aligned: 2 children in a 5 column grid
    // make a block 2 wide. The early return for no children keeps the upper bound of these clamps
    // at 1 or more.
    actualX = std::clamp(cellsX, 1, count);
    actualY = std::clamp(cellsY, 1, static_cast<int>(std::ceil(count / static_cast<float>(perMainAxis))));
  } else {
    perMainAxis = cellsY;
    actualY = std::clamp(cellsY, 1, count);
    actualX = std::clamp(cellsX, 1, static_cast<int>(std::ceil(count / static_cast<float>(perMainAxis))));
  }
  Vector2 required{actualX * cellSize.x + (actualX - 1) * spacing.x, actualY * cellSize.y + (actualY - 1) * spacing.y};
  Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
  for (int i = 0; i < count; ++i) {
    int x, y;
    if (startAxis == Axis::Horizontal) {
      x = i % perMainAxis;
      y = i / perMainAxis;
    } else {
      x = i / perMainAxis;
      y = i % perMainAxis;
    }
    // Starting from the right mirrors the column within the used block: with 3 columns, column 0
    // becomes 2.
    if (cornerX == 1) x = actualX - 1 - x;
    if (cornerY == 1) y = actualY - 1 - y;
    SetChildAlongAxis(*children[i], 0, start.x + (cellSize.x + spacing.x) * x, cellSize.x);
    SetChildAlongAxis(*children[i], 1, start.y + (cellSize.y + spacing.y) * y, cellSize.y);
  }
}

}  // namespace Engine
