#pragma once
// Named layers, masks built from names, and the layer collision matrix (content/physics.json).
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/math/Vector3.h"

class LayerMask {
 public:
  static constexpr int kLayerCount = 32;

  int value = 0;
  constexpr LayerMask() = default;
  constexpr LayerMask(int v) : value(v) {}
  constexpr operator int() const { return value; }

  /// The index of a named layer, or -1.
  static int NameToLayer(std::string_view name);
  /// The name of a layer, or "" when it has none.
  static std::string LayerToName(int layer);
  /// The mask of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
  template <class... Names> static int GetMask(const Names&... names) {
    return GetMask({std::string_view(names)...});
  }
};

/// The physics settings: layer names, which layers meet, gravity and whether queries see triggers.
/// Load keeps what the file says; each new physics world starts again from it.
class PhysicsSettings {
 public:
  /// Reads a settings file; throws std::runtime_error naming the file and the field on a fault.
  static void Load(const std::string& path);
  /// Reads settings from JSON text; `source` names it in errors.
  static void Parse(std::string_view text, const std::string& source);
  /// Puts the live settings back to the loaded ones (done by every new physics world).
  static void ResetLive();

  static bool LayersCollide(int a, int b);
  static void SetLayersCollide(int a, int b, bool collide);
  /// Bumps whenever the matrix changes, so the world knows to re-filter its pairs.
  static std::uint64_t matrixVersion();

  static Vector3 defaultGravity();
  static bool defaultQueriesHitTriggers();
};
