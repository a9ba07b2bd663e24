/*
 * Checks the random service for repeatable sequences, range limits and even spread. The generator
 * is shared state, so each test seeds it before drawing, which also makes the statistical checks
 * give the same result on every run. Expected numbers are derived from the published mt19937
 * outputs, which ties the range arithmetic down exactly.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "platform/services/Random.h"

namespace {
// Mixes all the kinds of draw in one sequence, so a kind that used up a different number of raw
// values would shift everything after it. Reseeds the shared generator as a side effect.
std::vector<float> Draws(std::uint32_t seed) {
  Random::InitState(seed);
  std::vector<float> out;
  for (int i = 0; i < 20; ++i) {
    out.push_back(static_cast<float>(Random::Range(0, 1000)));
    out.push_back(Random::Range(-5.0f, 5.0f));
    out.push_back(Random::value());
    const Vector3 p = Random::insideUnitSphere();
    out.insert(out.end(), {p.x, p.y, p.z});
    const Vector3 q = Random::onUnitSphere();
    out.insert(out.end(), {q.x, q.y, q.z});
    const Vector2 c = Random::insideUnitCircle();
    out.insert(out.end(), {c.x, c.y});
  }
  return out;
}
}  // namespace

TEST(Random, SeedFixesTheSequenceOnEveryLibrary) {
  EXPECT_EQ(Draws(42), Draws(42));
  EXPECT_NE(Draws(42), Draws(43));

  // The standard fixes mt19937's output for its default seed; the ranges are our own arithmetic on it:
  // 3499211612, 581869302, 3890346734, 3586334585, 545404204 ...
  Random::InitState(5489);
  EXPECT_EQ(Random::NextBits(), 3499211612u);
  Random::InitState(5489);
  std::vector<int> digits;
  for (int i = 0; i < 5; ++i) digits.push_back(Random::Range(0, 10));
  // These are the remainders of the five outputs above modulo 10: 3499211612 gives 2 and
  // 3586334585 gives 5.
  EXPECT_EQ(digits, (std::vector<int>{2, 2, 4, 5, 4}));
  Random::InitState(5489);
  EXPECT_FLOAT_EQ(Random::value(), static_cast<float>(3499211612.0 / 4294967295.0));
  // Uses the second output, as value() took the first: 581869302 / 4294967295 is about 0.1355,
  // giving about 11.355.
  EXPECT_FLOAT_EQ(Random::Range(10.0f, 20.0f), static_cast<float>(10 + 10 * (581869302.0 / 4294967295.0)));
}

TEST(Random, IntRangesExcludeTheUpperEnd) {
  Random::InitState(1);
  struct Case {
    int a, b;
  };
  // The last two cases sit at the limits of int, where careless arithmetic would overflow. The
  // widths stay small, so 200 draws can reach every value.
  for (const Case c : {Case{2, 4}, Case{-3, 0}, Case{0, 1}, Case{INT_MIN, INT_MIN + 2}, Case{INT_MAX - 2, INT_MAX}}) {
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
      const int v = Random::Range(c.a, c.b);
      ASSERT_GE(v, c.a);
      ASSERT_LT(v, c.b);
      seen.insert(v);
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.b - c.a)) << c.a << ".." << c.b;  // every value turns up
  }
  // The widest range does not overflow.
  for (int i = 0; i < 100; ++i) ASSERT_LT(Random::Range(INT_MIN, INT_MAX), INT_MAX);
  // An empty or reversed range gives its lower argument.
  EXPECT_EQ(Random::Range(3, 3), 3);
  // Unlike the float version, a reversed int range is not swapped: the first argument, 5, comes
  // back.
  EXPECT_EQ(Random::Range(5, 1), 5);
}

TEST(Random, FloatRangesIncludeBothEnds) {
  Random::InitState(2);
  EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
  // Started at the wrong ends, so the first draw replaces at least one of them.
  float lo = 1, hi = 0;
  for (int i = 0; i < 2000; ++i) {
    const float v = Random::value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    const float r = Random::Range(5.0f, 1.0f);  // either order
    ASSERT_GE(r, 1.0f);
    ASSERT_LE(r, 5.0f);
    const float near = Random::Range(-1e-7f, 1e-7f);
    ASSERT_GE(near, -1e-7f);
    ASSERT_LE(near, 1e-7f);
  }
  EXPECT_LT(lo, 0.01f);
  EXPECT_GT(hi, 0.99f);
}

TEST(Random, PointsFillTheSphereAndCircleEvenly) {
  Random::InitState(3);
  constexpr int kDraws = 20000;
  int innerSphere = 0, innerCircle = 0;
  Vector3 mean;
  for (int i = 0; i < kDraws; ++i) {
    const Vector3 p = Random::insideUnitSphere();
    ASSERT_LE(p.sqrMagnitude(), 1.0f);
    // Adds 1 when the point lies in the half-radius ball; 0.5 cubed is the 0.125 expected below.
    innerSphere += p.magnitude() < 0.5f;
    mean += p;
    const Vector3 s = Random::onUnitSphere();
    ASSERT_NEAR(s.magnitude(), 1.0f, 1e-5f);
    mean += s;
    const Vector2 c = Random::insideUnitCircle();
    ASSERT_LE(c.x * c.x + c.y * c.y, 1.0f);
    // Compares squared lengths, so 0.25 stands for a radius of 0.5.
    innerCircle += c.x * c.x + c.y * c.y < 0.25f;
  }
  // Uniform by volume: a half-radius ball holds 1/8 of the points, by area a half-radius disc 1/4
  // (points spread over the cube or by radius would give about 6.5 % or 50 %).
  EXPECT_NEAR(innerSphere / double(kDraws), 0.125, 0.015);
  EXPECT_NEAR(innerCircle / double(kDraws), 0.25, 0.02);
  // Points from both sphere functions are summed, so a lean in one direction in either would push
  // the mean away from zero.
  EXPECT_LT((mean / kDraws).magnitude(), 0.03f);
}
