/*
 * Provides the arithmetic, comparison and interpolation used on positions, areas and colours.
 * Everything is a small value passed and returned by copy or const reference, with no shared
 * state. Colours are computed as floats in Color and packed to bytes by Color32::From, which is
 * where out-of-range channels get clamped. Interpolation differs by type: the vector versions
 * accept any t, while Color::Lerp and Mathf::Lerp limit it to 0..1.
 */
#pragma once
// Small value types shared by every part of the engine: vectors, rectangles, colours.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine {

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  // There is no check for zero: at run time a zero s gives infinities or NaN.
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  // Compares the floats exactly, without a tolerance, so results reached by different arithmetic
  // may differ.
  constexpr bool operator==(const Vector2&) const = default;
  float Magnitude() const { return std::sqrt(x * x + y * y); }
  // Multiplies component by component: (2, 3) and (4, 5) give (8, 15).
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  // With t outside 0..1 the result runs past the ends: from 0 to 10, t = 1.5 gives 15.
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

struct Vector2Int {
  int x = 0, y = 0;
  constexpr Vector2Int() = default;
  constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}
  constexpr Vector2Int operator+(Vector2Int o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2Int operator-(Vector2Int o) const { return {x - o.x, y - o.y}; }
  constexpr bool operator==(const Vector2Int&) const = default;
  // Orders by x, then y, so (1, 9) comes before (2, 0). This lets the type serve as a key in
  // ordered containers.
  constexpr auto operator<=>(const Vector2Int&) const = default;
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Lets a Vector2 be passed wherever a Vector3 is taken, with z = 0. The way back drops z and has
  // to be asked for with xy().
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the 2D engines do
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr bool operator==(const Vector3&) const = default;
  constexpr Vector2 xy() const { return {x, y}; }
  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
  // All four edges count as inside, so a point on the border shared by two adjacent rectangles is
  // in both. A negative width or height contains nothing.
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  constexpr bool operator==(const Rect&) const = default;
};

// Colour with float channels 0..1, as the 2D engines keep it.
struct Color {
  // The default is opaque white, which leaves another colour unchanged when multiplied with it.
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // Scales alpha along with the other channels. Neither this nor the sum below clamps, so channels
  // can leave 0..1.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr bool operator==(const Color&) const = default;
  static Color Lerp(Color a, Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
};

// 8-bit colour, as vertices carry it.
struct Color32 {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Color32&) const = default;
  static Color32 From(Color c) {
    // Clamping comes first because the cast to a byte would wrap larger values. Rounding is to
    // nearest: 0.5 becomes 127.5, then 128.
    auto q = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
  }
  // A byte survives the trip to Color and back, but a float may not: 0.5 returns as 128/255, about
  // 0.502.
  constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

namespace Mathf {
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Gives where v lies between a and b: 15 between 10 and 20 is 0.5. It works with a above b too,
// and equal ends return 0 instead of dividing by zero.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
inline constexpr float PI = 3.14159265358979323846f;
// Multiply degrees by this to get radians: 180 becomes PI.
inline constexpr float Deg2Rad = PI / 180.0f;
}  // namespace Mathf

}  // namespace Engine
