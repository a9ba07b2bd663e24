#pragma once
// A grid of cells holding tiles. The bounds grow as tiles are set and shrink only on CompressBounds, to the
// cells that hold a tile.
#include <map>
#include <memory>

#include "platform/core/Component.h"
#include "platform/tilemap/BoundsInt.h"
#include "platform/tilemap/TileBase.h"

template <class T> class Fields;
struct RoomTemplate;

class Tilemap : public Component {
 public:
  /// In content, "room" names a room template (content/rooms/); its tiles fill the map when it wakes.
  std::shared_ptr<const RoomTemplate> room;

  /// Ordered by x, then y, then z: column by column.
  struct CellOrder {
    bool operator()(const Vector3Int& a, const Vector3Int& b) const {
      if (a.x != b.x) return a.x < b.x;
      if (a.y != b.y) return a.y < b.y;
      return a.z < b.z;
    }
  };
  using Cells = std::map<Vector3Int, std::shared_ptr<TileBase>, CellOrder>;

  /// Puts a tile in a cell; nullptr empties it.
  void SetTile(const Vector3Int& cell, std::shared_ptr<TileBase> tile);
  /// The tile in a cell, or nullptr.
  std::shared_ptr<TileBase> GetTile(const Vector3Int& cell) const;
  /// The tile in a cell when it is a T, else nullptr.
  template <class T> std::shared_ptr<T> GetTile(const Vector3Int& cell) const {
    return std::dynamic_pointer_cast<T>(GetTile(cell));
  }
  bool HasTile(const Vector3Int& cell) const { return cells_.count(cell) != 0; }
  /// Empties every cell (the bounds stay until CompressBounds).
  void ClearAllTiles() { cells_.clear(); }
  /// Shrinks the bounds to the cells that hold a tile (all zero when none do).
  void CompressBounds();

  const BoundsInt& cellBounds() const { return bounds_; }
  Vector3Int origin() const { return bounds_.position; }
  Vector3Int size() const { return bounds_.size; }
  int tileCount() const { return static_cast<int>(cells_.size()); }
  const Cells& tiles() const { return cells_; }

  /// Fills the map from `room` once (Awake does it; callers that need the tiles earlier may call it).
  void LoadRoom();
  void Awake() override { LoadRoom(); }

  /// How a cell is shown: the tile's own data, or the defaults with no sprite for an empty cell.
  TileData GetTileData(const Vector3Int& cell) const;

 private:
  Cells cells_;
  BoundsInt bounds_;
  const RoomTemplate* loaded_ = nullptr;

 public:
  static void Describe(Fields<Tilemap>& f);
};
