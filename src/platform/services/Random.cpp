#include "platform/services/Random.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <random>

#include "platform/core/StaticResets.h"
#include "platform/math/Mathf.h"

namespace {
std::mt19937& Engine() {
  // Unseeded runs differ from each other; `--seed` replaces this at start-up.
  static std::mt19937 engine(std::random_device{}());
  return engine;
}

std::deque<float>& Scripted() {
  static std::deque<float> draws;
  return draws;
}

bool NextScripted(float& out) {
  if (Scripted().empty()) return false;
  out = Scripted().front();
  Scripted().pop_front();
  return true;
}

// Uniform in [-1, 1], both ends included.
float Signed() { return Random::value() * 2.0f - 1.0f; }
}  // namespace

RESET_STATICS(RandomScript) { Scripted().clear(); }

void Random::InitState(std::uint32_t seed) {
  Engine().seed(seed);
  Scripted().clear();
}

void Random::Script(std::vector<float> draws) { Scripted().assign(draws.begin(), draws.end()); }

std::size_t Random::scriptedLeft() { return Scripted().size(); }

std::uint32_t Random::NextBits() { return static_cast<std::uint32_t>(Engine()()); }

float Random::value() {
  // Every 32-bit draw maps onto [0, 1] with both 0 and 2^32 - 1 reachable.
  return static_cast<float>(static_cast<double>(NextBits()) / 4294967295.0);
}

float Random::Range(float a, float b) {
  if (float s = 0; NextScripted(s)) return a <= b ? Mathf::Clamp(s, a, b) : Mathf::Clamp(s, b, a);
  const float t = value();
  const float r = a + (b - a) * t;
  // Rounding in the product may step just past an end.
  return a <= b ? Mathf::Clamp(r, a, b) : Mathf::Clamp(r, b, a);
}

int Random::Range(int a, int b) {
  if (float s = 0; NextScripted(s)) return b <= a ? a : std::clamp(static_cast<int>(s), a, b - 1);
  if (b <= a) return a;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);  // 1 .. 2^32 - 1
  // Rejection keeps every value equally likely: draws at or above the last whole multiple of span are retried.
  const std::uint64_t limit = (std::uint64_t{1} << 32) / span * span;
  std::uint64_t r = 0;
  do {
    r = NextBits();
  } while (r >= limit);
  return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(r % span));
}

Vector3 Random::insideUnitSphere() {
  for (;;) {
    const Vector3 p(Signed(), Signed(), Signed());
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Vector2 Random::insideUnitCircle() {
  for (;;) {
    const Vector2 p(Signed(), Signed());
    if (p.x * p.x + p.y * p.y <= 1.0f) return p;
  }
}

Vector3 Random::onUnitSphere() {
  // Archimedes: z uniform in [-1, 1] and a uniform angle give a uniform point on the sphere.
  const float z = Signed();
  const float angle = value() * 2.0f * Mathf::PI;
  const float r = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}
