#pragma once
// Room templates: a palette of tiles and an ASCII picture of the room, one string per row.
//
//   {
//     "palette": {
//       "#": "Tile",
//       "E": {"class": "SpawnerTile", "name": "lab enemy", "params": {"faceDir": "forward"}}
//     },
//     "grid": [
//       "#####",
//       "#.E.#",
//       "#####"
//     ]
//   }
//
// Palette keys are single printable ASCII characters; '.' and ' ' are empty cells and cannot be keys. Each
// key's tile is made once and shared by all its cells. The grid reads as a map seen from above: its last
// row is cell row y = 0 and its first row the highest y; column c is x = c; z is 0. Rows must all have the
// same length. Any fault throws ContentError naming the file, and the grid row and column (counted from 1)
// where there is one.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/content/ContentError.h"
#include "platform/tilemap/TileRegistry.h"
#include "platform/tilemap/Tilemap.h"

struct RoomTemplate {
  std::string name;                 // "name" in the file, else the file name
  int width = 0, height = 0;        // columns and rows of the grid
  std::vector<std::pair<Vector3Int, std::shared_ptr<TileBase>>> cells;  // painted cells, column by column

  /// Replaces the tilemap's tiles with these and compresses its bounds.
  void ApplyTo(Tilemap& tilemap) const;
};

/// A rule the game adds for its room templates: it throws (any std::exception) to refuse one. Every load
/// runs the rules, and a refusal becomes a ContentError naming the file.
using RoomTemplateCheck = std::function<void(const RoomTemplate&)>;
void AddRoomTemplateCheck(RoomTemplateCheck check);

RoomTemplate LoadRoomTemplate(const std::string& text, const std::string& fileName,
                              const TileRegistry& registry = TileRegistry::Global());
