#pragma once
// Tiles: shared assets that a tilemap puts in its cells. Game code derives its own tile classes and
// registers them by name (TileRegistry); content gives each tile its parameters as a JSON object.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

class Tilemap;

enum class TileFlags : unsigned { None = 0, LockColor = 1, LockTransform = 2, LockAll = 3 };
constexpr TileFlags operator|(TileFlags a, TileFlags b) {
  return static_cast<TileFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasFlag(TileFlags set, TileFlags f) { return (static_cast<unsigned>(set) & static_cast<unsigned>(f)) != 0; }

enum class TileColliderType { None, Sprite, Grid };

/// How a cell is shown (by a viewer, or while a room's grid is visible).
struct TileData {
  std::string sprite;                // sprite name; empty: nothing drawn
  Color color = Color::white();
  float rotationDegrees = 0;         // about the grid's normal
  TileFlags flags = TileFlags::None;
  TileColliderType colliderType = TileColliderType::None;
};

class TileBase {
 public:
  virtual ~TileBase() = default;

  /// The asset's name, for messages.
  std::string name;
  /// The name its class was registered under.
  const std::string& className() const { return className_; }

  const nlohmann::json& parameters() const { return parameters_; }
  /// Gives the tile its authored parameters (a JSON object). A tile that cannot use them throws.
  void SetParameters(nlohmann::json parameters);
  /// One parameter, or `fallback` when absent; throws when present with another type.
  template <class T> T Parameter(const std::string& key, T fallback) const {
    const auto it = parameters_.find(key);
    return it == parameters_.end() ? fallback : it->template get<T>();
  }

  /// Display data for this tile in `cell` of `tilemap`; `data` arrives with the defaults.
  virtual void GetTileData(const Vector3Int& cell, const Tilemap& tilemap, TileData& data) const;

 protected:
  /// After SetParameters: read them into fields.
  virtual void OnParameters() {}

 private:
  friend class TileRegistry;
  std::string className_;
  nlohmann::json parameters_ = nlohmann::json::object();
};

/// The plain tile, registered as "Tile": parameters "sprite" (text), "color" ([r, g, b] or [r, g, b, a]),
/// "rotation" (degrees).
class Tile : public TileBase {
 public:
  TileData data;
  void GetTileData(const Vector3Int& cell, const Tilemap& tilemap, TileData& out) const override;

 protected:
  void OnParameters() override;
};
