#pragma once
// The tiles room templates are painted with. A spawner tile names the objects that may stand on its cell
// (per setting); a prop tile adds a footprint; a wall prop tile turns its footprint beside side walls; the
// player-position tile marks where the test hero starts.
//
// Parameters in a room template's palette: "faceDir", "useLabObjForAll", "labObjsToSpawn",
// "libraryObjsToSpawn", "sewerageObjsToSpawn", "cyberObjsToSpawn" (lists of template names),
// "spawnAreaSize" ([x, z] or [x, z, 0], in cells), "spawnAreaColor", and for prop tiles "sizeType", "col".
#include <vector>

#include "dungeon/RoomTypes.h"
#include "enemies/EnemyType.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/tilemap/TileBase.h"
#include "progression/LevelSetting.h"

class RoomObj;

class SpawnerTile : public TileBase {
 public:
  bool useLabObjForAll = true;
  std::vector<Ref<RoomObj>> labObjsToSpawn, libraryObjsToSpawn, sewerageObjsToSpawn, cyberObjsToSpawn;
  WallFace faceDir = WallFace::none;
  Color spawnAreaColor = Color::gray();
  Vector3 spawnAreaSize;

  /// One of the setting's objects, uniformly; none (with a logged error) when the list is empty.
  RoomObj* getRandomObj(LevelSetting setting) const;
  /// The laboratory list when it serves all settings, else the setting's own.
  const std::vector<Ref<RoomObj>>* GetRoomObjArray(LevelSetting setting) const;
  /// The first of the setting's enemies of that difficulty, else (with a warning) the first of all.
  RoomObj* GetEnemyOfDifficulty(Brimvault::Enemies::EnemyDifficulty difficulty, LevelSetting setting) const;

 protected:
  void OnParameters() override;
  /// The parameter names this class reads.
  virtual bool KnowsParameter(const std::string& key) const;
};

class PropTile : public SpawnerTile {
 public:
  Color col = Color::green();
  SizeType sizeType = SizeType::_1x1;

  /// The footprint in cells (a along x, b along z, 0).
  virtual Vector3 size(const Tilemap& tilemap, const Vector3Int& cell) const;
  /// How far the object stands from its cell to sit in the middle of its footprint.
  virtual Vector3 centerOffset(const Tilemap& tilemap, const Vector3Int& cell) const;

 protected:
  void OnParameters() override;
  bool KnowsParameter(const std::string& key) const override;
};

class WallPropTile : public PropTile {
 public:
  Vector3 size(const Tilemap& tilemap, const Vector3Int& cell) const override;
  Vector3 centerOffset(const Tilemap& tilemap, const Vector3Int& cell) const override;
  void GetTileData(const Vector3Int& cell, const Tilemap& tilemap, TileData& data) const override;

 protected:
  void OnParameters() override;
  bool KnowsParameter(const std::string& key) const override;

 private:
  std::string sprite_;
};

class PlayerPosTile : public TileBase {};

/// The facing of the spawner tile in that cell, or none.
WallFace FaceDirAt(const Tilemap& tilemap, const Vector3Int& cell);
/// The first facing spawner tile of the 3 x 3 cells around `cell` (its own included), scanned row by row
/// from z - 1, each from x - 1; `accept` picks which facings count.
template <class Accept>
WallFace FirstFacingAround(const Tilemap& tilemap, const Vector3Int& cell, Accept accept) {
  for (int dz = -1; dz <= 1; ++dz) {
    for (int dx = -1; dx <= 1; ++dx) {
      const WallFace face = FaceDirAt(tilemap, {cell.x + dx, cell.y + dz, 0});
      if (face != WallFace::none && accept(face)) return face;
    }
  }
  return WallFace::none;
}
/// The footprint and centre offset of a footprint kind, as placed or transposed beside a side wall.
Vector3 FootprintSize(SizeType type, bool besideSideWall);
Vector3 FootprintOffset(SizeType type, bool besideSideWall);
