/*
 * Works out the determinant, the inverse and the product with a column vector by fixed formulas,
 * with no pivoting or elimination. Determinant and Inverse both reduce the matrix to twelve 2 × 2
 * minors and hand them to Det, and Inverse then combines the same minors with single entries.
 * Nothing is cached, so a second call computes the minors again.
 */
#include "orin/math/Matrix4x4.h"

namespace Orin {

namespace {
// The 2 × 2 minors of the lower and upper row pairs, shared by the determinant and the
// adjugate: s* are built from rows 0 and 1, c* from rows 2 and 3.
struct Minors {
  // Indices 0 to 5 stand for the column pairs 01, 02, 03, 12, 13, 23 in both sets, so an s and a c
  // whose indices add up to 5 cover all four columns.
  double s0, s1, s2, s3, s4, s5;
  double c0, c1, c2, c3, c4, c5;
};

Minors ComputeMinors(const Matrix4x4& a) {
  Minors m{};
  m.s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
  m.s1 = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
  m.s2 = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
  m.s3 = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
  m.s4 = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
  m.s5 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
  m.c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
  m.c4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
  m.c3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
  m.c2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
  m.c1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
  m.c0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
  return m;
}

// Expands along the top two rows, pairing complementary minors. For a diagonal of 1, 2, 3, 4 only
// s0 = 2 and c5 = 12 are non-zero, giving 24.
double Det(const Minors& m) {
  return m.s0 * m.c5 - m.s1 * m.c4 + m.s2 * m.c3 + m.s3 * m.c2 - m.s4 * m.c1 + m.s5 * m.c0;
}
}  // namespace

double Matrix4x4::Determinant() const { return Det(ComputeMinors(*this)); }

Matrix4x4 Matrix4x4::Inverse() const {
  const Minors m = ComputeMinors(*this);
  // A determinant of exactly 0 makes this infinite, and a zero cofactor times it is NaN, so a
  // caller's check has to catch both.
  const double inv = 1.0 / Det(m);
  const Matrix4x4& a = *this;
  // Cofactors are stored transposed: the first two columns leave rows 2 and 3 whole and use c, the
  // last two use s. With the diagonal 1, 2, 3, 4 the first entry is 2 * 12 / 24 = 1.
  Row r0{(a(1, 1) * m.c5 - a(1, 2) * m.c4 + a(1, 3) * m.c3) * inv,
         (-a(0, 1) * m.c5 + a(0, 2) * m.c4 - a(0, 3) * m.c3) * inv,
         (a(3, 1) * m.s5 - a(3, 2) * m.s4 + a(3, 3) * m.s3) * inv,
         (-a(2, 1) * m.s5 + a(2, 2) * m.s4 - a(2, 3) * m.s3) * inv};
  Row r1{(-a(1, 0) * m.c5 + a(1, 2) * m.c2 - a(1, 3) * m.c1) * inv,
         (a(0, 0) * m.c5 - a(0, 2) * m.c2 + a(0, 3) * m.c1) * inv,
         (-a(3, 0) * m.s5 + a(3, 2) * m.s2 - a(3, 3) * m.s1) * inv,
         (a(2, 0) * m.s5 - a(2, 2) * m.s2 + a(2, 3) * m.s1) * inv};
  Row r2{(a(1, 0) * m.c4 - a(1, 1) * m.c2 + a(1, 3) * m.c0) * inv,
         (-a(0, 0) * m.c4 + a(0, 1) * m.c2 - a(0, 3) * m.c0) * inv,
         (a(3, 0) * m.s4 - a(3, 1) * m.s2 + a(3, 3) * m.s0) * inv,
         (-a(2, 0) * m.s4 + a(2, 1) * m.s2 - a(2, 3) * m.s0) * inv};
  Row r3{(-a(1, 0) * m.c3 + a(1, 1) * m.c1 - a(1, 2) * m.c0) * inv,
         (a(0, 0) * m.c3 - a(0, 1) * m.c1 + a(0, 2) * m.c0) * inv,
         (-a(3, 0) * m.s3 + a(3, 1) * m.s1 - a(3, 2) * m.s0) * inv,
         (a(2, 0) * m.s3 - a(2, 1) * m.s1 + a(2, 2) * m.s0) * inv};
  return Matrix4x4(r0, r1, r2, r3);
}

Matrix4x4::Row Matrix4x4::operator*(const Row& v) const {
  Row out{};
  for (int r = 0; r < 4; ++r)
    out[r] = m_[r][0] * v[0] + m_[r][1] * v[1] + m_[r][2] * v[2] + m_[r][3] * v[3];
  return out;
}

}  // namespace Orin
