#include "platform/services/Noise.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace {
// Lattice hash: a fixed shuffle of 0..255, doubled so that two lookups need no wrap.
struct Permutation {
  std::array<std::uint8_t, 512> p{};
  Permutation() {
    std::array<std::uint8_t, 256> base{};
    for (int i = 0; i < 256; ++i) base[i] = static_cast<std::uint8_t>(i);
    std::uint32_t state = 0x9E3779B9u;  // fixed: the noise must not change between runs or builds
    for (int i = 255; i > 0; --i) {
      state ^= state << 13;
      state ^= state >> 17;
      state ^= state << 5;
      const int j = static_cast<int>(state % static_cast<std::uint32_t>(i + 1));
      std::swap(base[i], base[j]);
    }
    for (int i = 0; i < 512; ++i) p[i] = base[i & 255];
  }
};
const Permutation& Table() {
  static const Permutation table;
  return table;
}

// Eight gradients of length sqrt(2): with these the raw noise stays within [-1, 1].
double Gradient(int hash, double x, double y) {
  constexpr double kAxis = 1.4142135623730951;
  switch (hash & 7) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return kAxis * x;
    case 5: return -kAxis * x;
    case 6: return kAxis * y;
    default: return -kAxis * y;
  }
}

double Fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }
double Lerp(double a, double b, double t) { return a + (b - a) * t; }

// Lattice cell index modulo 256 of a floored coordinate, safe for any finite magnitude.
int Cell(double floored) { return static_cast<int>(floored - 256.0 * std::floor(floored / 256.0)) & 255; }
}  // namespace

float Noise::Perlin(float x, float y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
  const double fx = std::floor(static_cast<double>(x));
  const double fy = std::floor(static_cast<double>(y));
  const double dx = x - fx;
  const double dy = y - fy;
  const int xi = Cell(fx);
  const int yi = Cell(fy);
  const auto& p = Table().p;
  const int aa = p[p[xi] + yi], ab = p[p[xi] + yi + 1];
  const int ba = p[p[xi + 1] + yi], bb = p[p[xi + 1] + yi + 1];
  const double u = Fade(dx), v = Fade(dy);
  const double bottom = Lerp(Gradient(aa, dx, dy), Gradient(ba, dx - 1, dy), u);
  const double top = Lerp(Gradient(ab, dx, dy - 1), Gradient(bb, dx - 1, dy - 1), u);
  const double n = Lerp(bottom, top, v);
  const double out = (n + 1.0) * 0.5;
  return static_cast<float>(out < 0 ? 0 : (out > 1 ? 1 : out));
}
