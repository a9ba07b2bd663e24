/*
 * Turns the JSON text of a room into a list of placed tiles, and paints such a list onto a
 * tilemap. Loading goes from the palette, which yields one tile object per character, to the grid,
 * whose rows are checked for shape and then for unknown characters before a cell is produced.
 * Registered checks see the finished template last. Each stage relies on the ones before it, and
 * the first fault ends the load with an exception.
 */
#include "platform/tilemap/RoomTemplate.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "platform/content/JsonText.h"

namespace {

using JsonDoc = nlohmann::json;

// Bytes outside the visible ASCII range are shown in hex, so a tab in a grid reads as "byte 0x09"
// instead of blank space in the message.
std::string Describe(unsigned char c) {
  if (c >= 0x21 && c <= 0x7e) return fmt::format("'{}'", static_cast<char>(c));
  return fmt::format("byte 0x{:02X}", c);
}

bool IsEmptyCell(char c) { return c == '.' || c == ' '; }

[[noreturn]] void Fault(const std::string& file, const std::string& what) {
  throw ContentError(file, "", what);
}

// Refuses fields outside the allowed list, so a misspelled optional field is reported instead of
// being silently ignored.
void CheckKeys(const JsonDoc& object, std::initializer_list<const char*> allowed, const std::string& file,
               const std::string& where) {
  for (const auto& item : object.items()) {
    const std::string& key = item.key();
    if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; })) {
      Fault(file, fmt::format("{}: unknown field \"{}\"", where, key));
    }
  }
}

std::map<char, std::shared_ptr<TileBase>> LoadPalette(const JsonDoc& palette, const std::string& file,
                                                      const TileRegistry& registry) {
  if (!palette.is_object()) Fault(file, "\"palette\" must be an object of single characters");
  std::map<char, std::shared_ptr<TileBase>> out;
  for (const auto& [key, entry] : palette.items()) {
    // The size counts bytes, so one accented letter in UTF-8 is refused as well. A space (0x20)
    // fails here too, which leaves '.' as the character the next check catches.
    if (key.size() != 1 || static_cast<unsigned char>(key[0]) < 0x21 || static_cast<unsigned char>(key[0]) > 0x7e) {
      Fault(file, fmt::format("palette key \"{}\" must be one printable ASCII character", key));
    }
    const char c = key[0];
    if (IsEmptyCell(c)) Fault(file, fmt::format("palette key '{}' is reserved for empty cells", c));
    const std::string where = fmt::format("palette '{}'", c);

    std::string className, name;
    JsonDoc params = JsonDoc::object();
    if (entry.is_string()) {
      className = entry.get<std::string>();
    } else if (entry.is_object()) {
      CheckKeys(entry, {"class", "name", "params"}, file, where);
      if (!entry.contains("class") || !entry["class"].is_string()) Fault(file, where + ": \"class\" must be a text");
      className = entry["class"].get<std::string>();
      if (entry.contains("name")) {
        if (!entry["name"].is_string()) Fault(file, where + ": \"name\" must be a text");
        name = entry["name"].get<std::string>();
      }
      if (entry.contains("params")) {
        params = entry["params"];
        if (!params.is_object()) Fault(file, where + ": \"params\" must be an object");
      }
    } else {
      Fault(file, where + ": must be a tile class name or an object with \"class\"");
    }

    if (!registry.Contains(className)) Fault(file, fmt::format("{}: unknown tile class \"{}\"", where, className));
    std::shared_ptr<TileBase> tile;
    // Creating the tile also hands it its parameters, and a tile may throw on bad ones. Rethrowing
    // through Fault adds the file, palette key and class to the message.
    try {
      tile = registry.Create(className, params);
    } catch (const std::exception& e) {
      Fault(file, fmt::format("{} ({}): {}", where, className, e.what()));
    }
    if (!tile) Fault(file, fmt::format("{}: tile class \"{}\" made no tile", where, className));
    // The registry has already named the tile after its class; a missing or empty "name" keeps
    // that.
    if (!name.empty()) tile->name = name;
    out.emplace(c, std::move(tile));
  }
  return out;
}

// A function-local static is built on first use, so a check can be added during static
// initialisation of another source file, whatever the order.
std::vector<RoomTemplateCheck>& Checks() {
  static std::vector<RoomTemplateCheck> checks;
  return checks;
}

}  // namespace

void AddRoomTemplateCheck(RoomTemplateCheck check) { Checks().push_back(std::move(check)); }

RoomTemplate LoadRoomTemplate(const std::string& text, const std::string& file, const TileRegistry& registry) {
  const JsonDoc doc = ParseContentJson(text, file);
  if (!doc.is_object()) Fault(file, "a room template must be a JSON object");
  CheckKeys(doc, {"name", "palette", "grid"}, file, "room template");
  if (!doc.contains("palette")) Fault(file, "missing \"palette\"");
  if (!doc.contains("grid")) Fault(file, "missing \"grid\"");

  const auto palette = LoadPalette(doc["palette"], file, registry);

  const JsonDoc& grid = doc["grid"];
  if (!grid.is_array() || grid.empty()) Fault(file, "\"grid\" must be a non-empty array of texts");
  std::vector<std::string> rows;
  for (std::size_t r = 0; r < grid.size(); ++r) {
    if (!grid[r].is_string()) Fault(file, fmt::format("grid row {} must be a text", r + 1));
    rows.push_back(grid[r].get<std::string>());
  }
  // Width is in bytes and row 1 sets it for the whole grid; the column loops below index every row
  // up to it.
  const std::size_t width = rows[0].size();
  if (width == 0) Fault(file, "grid row 1 is empty");
  for (std::size_t r = 1; r < rows.size(); ++r) {
    if (rows[r].size() != width) {
      Fault(file, fmt::format("grid row {} has {} characters, row 1 has {}", r + 1, rows[r].size(), width));
    }
  }

  // Faults in reading order, so the first one reported is the first one in the file.
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t col = 0; col < width; ++col) {
      const char c = rows[r][col];
      if (!IsEmptyCell(c) && !palette.count(c)) {
        Fault(file, fmt::format("grid row {}, column {}: unknown character {}", r + 1, col + 1,
                                Describe(static_cast<unsigned char>(c))));
      }
    }
  }

  RoomTemplate out;
  out.name = file;
  if (doc.contains("name")) {
    if (!doc["name"].is_string()) Fault(file, "\"name\" must be a text");
    out.name = doc["name"].get<std::string>();
  }
  out.width = static_cast<int>(width);
  out.height = static_cast<int>(rows.size());
  for (std::size_t col = 0; col < width; ++col) {
    // Rows are walked from last to first so that y rises: with 3 rows, r = 2 gives y = 0 and r = 0
    // gives y = 2. Testing before decrementing lets the unsigned index stop after row 0. The cells
    // thus come out by x, then y, the same order Tilemap keeps its cells in.
    for (std::size_t r = rows.size(); r-- > 0;) {
      const char c = rows[r][col];
      if (IsEmptyCell(c)) continue;
      // The lookup cannot miss, because the pass above refused each character that is neither
      // empty nor in the palette.
      const auto it = palette.find(c);
      out.cells.emplace_back(Vector3Int(static_cast<int>(col), static_cast<int>(rows.size() - 1 - r), 0), it->second);
    }
  }
  for (const RoomTemplateCheck& check : Checks()) {
    try {
      check(out);
    } catch (const std::exception& e) {
      Fault(file, e.what());
    }
  }
  return out;
}

// Clearing leaves the old bounds and setting tiles only grows them, so the final compression is
// what fits them to this room. The tile pointers are shared, not cloned: tilemaps painted from one
// template hold the same tile objects.
void RoomTemplate::ApplyTo(Tilemap& tilemap) const {
  tilemap.ClearAllTiles();
  for (const auto& [cell, tile] : cells) tilemap.SetTile(cell, tile);
  tilemap.CompressBounds();
}
