/*
 * Stores a tile's authored parameters and lets its class read them into fields; the plain tile
 * then shows the same data in every cell.
 */
#include "platform/tilemap/TileBase.h"

#include <stdexcept>
#include <vector>

void TileBase::SetParameters(nlohmann::json parameters) {
  // Null counts as no parameters. The value is stored before OnParameters runs, since overrides
  // read it back through parameters().
  parameters_ = parameters.is_null() ? nlohmann::json::object() : std::move(parameters);
  OnParameters();
}

void TileBase::GetTileData(const Vector3Int&, const Tilemap&, TileData&) const {}

void Tile::OnParameters() {
  data.sprite = Parameter<std::string>("sprite", "");
  data.rotationDegrees = Parameter<float>("rotation", 0);
  if (parameters().contains("color")) {
    const auto c = parameters().at("color").get<std::vector<float>>();
    if (c.size() != 3 && c.size() != 4) throw std::invalid_argument("\"color\" needs 3 or 4 numbers");
    data.color = Color(c[0], c[1], c[2], c.size() == 4 ? c[3] : 1.0f);
  }
}

void Tile::GetTileData(const Vector3Int&, const Tilemap&, TileData& out) const { out = data; }
