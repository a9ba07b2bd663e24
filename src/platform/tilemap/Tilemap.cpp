/*
 * Keeps tiles in an ordered map beside a bounding box that is updated separately from it.
 */
#include "platform/tilemap/Tilemap.h"


void Tilemap::SetTile(const Vector3Int& cell, std::shared_ptr<TileBase> tile) {
  if (!tile) {
    cells_.erase(cell);
    return;
  }
  cells_[cell] = std::move(tile);
  bounds_.Encapsulate(cell);
}

std::shared_ptr<TileBase> Tilemap::GetTile(const Vector3Int& cell) const {
  const auto it = cells_.find(cell);
  return it == cells_.end() ? nullptr : it->second;
}

void Tilemap::CompressBounds() {
  // Encapsulate can only grow a box, so shrinking means starting again from an empty one.
  bounds_ = BoundsInt{};
  for (const auto& [cell, tile] : cells_) bounds_.Encapsulate(cell);
}

TileData Tilemap::GetTileData(const Vector3Int& cell) const {
  TileData data;
  if (const auto tile = GetTile(cell)) tile->GetTileData(cell, *this, data);
  return data;
}
