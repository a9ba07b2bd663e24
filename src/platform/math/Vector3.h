/*
 * Supplies the three-component float vector used for positions and directions, and an integer
 * counterpart with a hash. Float equality has a tolerance, whereas integer equality is exact, so
 * the hash goes with the integer type. Most geometry helpers reduce to Dot, Cross and the length
 * functions. The conversions between the types are explicit where they could drop or round a
 * component.
 */
#pragma once
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"

struct Vector3 {
  float x = 0, y = 0, z = 0;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
  // Drops z, so the conversion has to be spelled out.
  constexpr explicit operator Vector2() const { return {x, y}; }

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }

  // Indexes are not range checked: anything other than 0 or 1 selects z.
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

  float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  /// The unit vector; the zero vector (and anything shorter than 1e-5) gives zero.
  Vector3 normalized() const {
    const float m = magnitude();
    return m > 1e-5f ? Vector3(x / m, y / m, z / m) : Vector3();
  }
  void Normalize() { *this = normalized(); }

  constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
  /// Equal within the engine's tolerance (squared distance below 1e-10).
  bool operator==(const Vector3& o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
  // Follows the tolerant equality, so vectors under 1e-5 apart do not count as different.
  bool operator!=(const Vector3& o) const { return !(*this == o); }

  static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Swapping the operands negates the result. Up × forward gives right, an order that
  // Quaternion::LookRotation relies on.
  static Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
  static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
  // With t outside 0..1 this carries on past the end points, where Lerp stops at them.
  static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
  static Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  // Works per component, so the result may match neither input: (1, 5, 0) and (3, 2, 0) give (1,
  // 2, 0). If one component is NaN, fmin takes the other.
  static Vector3 Min(const Vector3& a, const Vector3& b) {
    return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
  }
  static Vector3 Max(const Vector3& a, const Vector3& b) {
    return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
  }
  static Vector3 ClampMagnitude(const Vector3& v, float max) {
    // Max should not be negative: its square hides the sign, and scaling by it would reverse the
    // vector.
    return v.sqrMagnitude() > max * max ? v.normalized() * max : v;
  }
  static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    const Vector3 d = target - current;
    const float dist = d.magnitude();
    // Returning the target itself prevents overshoot. The zero test guards the division when
    // maxDelta is negative.
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + d / dist * maxDelta;
  }
  static Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    const float sq = onNormal.sqrMagnitude();
    // Epsilon is the smallest positive float, so only a squared length of exactly zero is caught
    // here.
    if (sq < Mathf::Epsilon) return zero();
    // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) on (2, 0,
    // 0) gives a factor of 6 / 4 = 1.5 and the result (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sq);
  }
  static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    // Removes the part along the normal. With a zero normal nothing is removed and v comes back
    // unchanged.
    return v - Project(v, planeNormal);
  }
  /// Reflects a direction off a plane with the given unit normal.
  static Vector3 Reflect(const Vector3& dir, const Vector3& normal) {
    return dir - normal * (2.0f * Dot(normal, dir));
  }
  /// Unsigned angle in degrees, 0 when either vector is (nearly) zero.
  static float Angle(const Vector3& from, const Vector3& to) {
    const float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // The clamp absorbs rounding that would otherwise push the cosine outside the domain of acos.
    return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  }
  /// Angle in degrees, signed by which side of `axis` the turn from `from` to `to` lies on.
  static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    // Only the direction of axis matters, not its length. A zero result counts as positive, so
    // opposite vectors give 180.
    const float sign = Dot(axis, Cross(from, to)) >= 0 ? 1.0f : -1.0f;
    return Angle(from, to) * sign;
  }
  // Velocity is both read and written: keep one variable per moving value and pass it in on each
  // call.
  static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                            float maxSpeed, float deltaTime);
};

inline constexpr Vector3 operator*(float s, const Vector3& v) { return v * s; }

struct Vector3Int {
  int x = 0, y = 0, z = 0;
  constexpr Vector3Int() = default;
  constexpr Vector3Int(int x_, int y_, int z_ = 0) : x(x_), y(y_), z(z_) {}
  // Compares exactly, component by component, as a key in a hashed container needs.
  constexpr bool operator==(const Vector3Int&) const = default;
  constexpr Vector3Int operator+(const Vector3Int& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3Int operator-(const Vector3Int& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3Int operator*(int s) const { return {x * s, y * s, z * s}; }
  // Explicit because a float cannot hold every large int exactly; above 16777216 some values are
  // rounded.
  constexpr explicit operator Vector3() const {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  }
  // Halves go to the even neighbour, so 0.5 gives 0 and 1.5 gives 2.
  static Vector3Int RoundToInt(const Vector3& v) {
    return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
  }
  // Rounds towards negative infinity, so -0.5 falls in cell -1, where a plain cast would give 0.
  static Vector3Int FloorToInt(const Vector3& v) {
    return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
  }
};

// Equal vectors hash alike, as hashed containers require. Different vectors may collide, and
// equality then tells them apart.
struct Vector3IntHash {
  size_t operator()(const Vector3Int& v) const noexcept {
    // Going through unsigned gives negative coordinates a defined value without sign extension:
    // with 32-bit ints, -1 becomes 4294967295. Each axis has its own factor, so (1, 2, 0) and (2,
    // 1, 0) hash differently.
    size_t h = static_cast<size_t>(static_cast<unsigned>(v.x)) * 73856093u;
    h ^= static_cast<size_t>(static_cast<unsigned>(v.y)) * 19349663u;
    h ^= static_cast<size_t>(static_cast<unsigned>(v.z)) * 83492791u;
    return h;
  }
};
