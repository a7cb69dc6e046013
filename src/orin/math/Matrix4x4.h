#pragma once
// A 4 × 4 matrix of doubles, just enough to solve the small linear systems of the curve fits.
#include <array>

namespace Orin {

class Matrix4x4 {
 public:
  using Row = std::array<double, 4>;

  Matrix4x4() = default;
  Matrix4x4(const Row& r0, const Row& r1, const Row& r2, const Row& r3) : m_{r0, r1, r2, r3} {}

  double operator()(int row, int column) const { return m_[row][column]; }
  const Row& GetRow(int row) const { return m_[row]; }

  double Determinant() const;
  // The general inverse through the adjugate. A singular matrix gives non-finite entries;
  // callers that may hit one check the values they get back.
  Matrix4x4 Inverse() const;
  // This matrix times a column vector.
  Row operator*(const Row& v) const;

 private:
  std::array<Row, 4> m_{};
};

}  // namespace Orin
