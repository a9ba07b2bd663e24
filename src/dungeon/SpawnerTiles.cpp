/*
 * Reads the parameters of the template tiles and answers what a tile would place and how much
 * ground that takes. Registration ties each tile type to its name; OnParameters then checks the
 * JSON keys, reads the values and resolves template names into RoomObj references. When a room
 * asks for an object, the level setting selects a list, from which one is drawn at random or by
 * enemy difficulty. Wall props also look at the facings around their cell, which turn both their
 * footprint and their sprite.
 */
#include "dungeon/SpawnerTiles.h"

#include <stdexcept>

#include "core/flow/Logger.h"
#include "dungeon/RoomObj.h"
#include "enemies/EnemyLevelConfig.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/Random.h"
#include "platform/tilemap/TileRegistry.h"
#include "platform/tilemap/Tilemap.h"

namespace {

// A missing key returns the fallback. Callers pass the field's present value, so the default set
// in the class stands unless the JSON overrides it.
template <class T>
T ReadParameter(const nlohmann::json& params, const std::string& key, T fallback) {
  const auto it = params.find(key);
  if (it == params.end()) return fallback;
  ReadContext cx;
  cx.where = key;
  T out = fallback;
  ReadValue(*it, out, cx);
  return out;
}

// A missing key means an empty list, while a malformed entry or a name that gives no RoomObj
// throws, so bad content stops at reading rather than at spawning. Names are looked up at once,
// which requires the content folder to be there first. Repeated names are kept and take up more
// slots in a random draw.
std::vector<Ref<RoomObj>> ReadTemplateList(const nlohmann::json& params, const std::string& key) {
  std::vector<Ref<RoomObj>> out;
  const auto it = params.find(key);
  if (it == params.end()) return out;
  if (!it->is_array()) throw std::runtime_error(key + ": expected a list of template names");
  for (const auto& entry : *it) {
    if (!entry.is_string()) throw std::runtime_error(key + ": expected a list of template names");
    const std::string name = entry.get<std::string>();
    if (!ContentLoader::Exists()) throw std::runtime_error(key + ": no content folder to find '" + name + "' in");
    GameObject* go = ContentLoader::Current().Template(name);
    auto* obj = go ? go->GetComponent<RoomObj>() : nullptr;
    if (!obj) throw std::runtime_error(key + ": template '" + name + "' has no RoomObj");
    out.emplace_back(obj);
  }
  return out;
}

const std::vector<std::string> kSpawnerKeys = {"faceDir",          "useLabObjForAll",     "labObjsToSpawn",
                                               "libraryObjsToSpawn", "sewerageObjsToSpawn", "cyberObjsToSpawn",
                                               "spawnAreaColor",   "spawnAreaSize"};

// The registration is a side effect of initialising this constant, so the types are registered
// without anyone calling a function.
const bool kTiles = [] {
  TileRegistry& r = TileRegistry::Global();
  r.Register<SpawnerTile>("SpawnerTile");
  r.Register<PropTile>("PropTile");
  r.Register<WallPropTile>("WallPropTile");
  r.Register<PlayerPosTile>("PlayerPosTile");
  return true;
}();

}  // namespace

// An empty cell and a tile of another type both fail the cast and read as none.
WallFace FaceDirAt(const Tilemap& tilemap, const Vector3Int& cell) {
  const auto* spawner = dynamic_cast<const SpawnerTile*>(tilemap.GetTile(cell).get());
  return spawner ? spawner->faceDir : WallFace::none;
}

// Width and height in cells. Beside a side wall the two swap, so _1x3 goes from (1, 3) to (3, 1).
Vector3 FootprintSize(SizeType type, bool besideSideWall) {
  Vector3 s{1, 1, 0};
  switch (type) {
    case SizeType::_1x1: s = {1, 1, 0}; break;
    case SizeType::_1x2: s = {1, 2, 0}; break;
    case SizeType::_2x1: s = {2, 1, 0}; break;
    case SizeType::_1x3: s = {1, 3, 0}; break;
    case SizeType::_3x1: s = {3, 1, 0}; break;
    case SizeType::_2x2: s = {2, 2, 0}; break;
  }
  return besideSideWall ? Vector3(s.y, s.x, 0) : s;
}

// The step from the tile's own cell to the middle of its footprint, which extends right and down
// from that cell: half of (width - 1) in x, minus half of (height - 1) in y. For _1x3 that is (0,
// -1), and turned it is (1, 0). It must stay in step with FootprintSize.
Vector3 FootprintOffset(SizeType type, bool besideSideWall) {
  switch (type) {
    case SizeType::_1x1: return {0, 0, 0};
    case SizeType::_1x2: return besideSideWall ? Vector3(0.5f, 0, 0) : Vector3(0, -0.5f, 0);
    case SizeType::_2x1: return besideSideWall ? Vector3(0, -0.5f, 0) : Vector3(0.5f, 0, 0);
    case SizeType::_1x3: return besideSideWall ? Vector3(1, 0, 0) : Vector3(0, -1, 0);
    case SizeType::_3x1: return besideSideWall ? Vector3(0, -1, 0) : Vector3(1, 0, 0);
    case SizeType::_2x2: return {0.5f, -0.5f, 0};
  }
  return {0, 0, 0};
}

// ---- SpawnerTile ----

bool SpawnerTile::KnowsParameter(const std::string& key) const {
  for (const auto& k : kSpawnerKeys) {
    if (k == key) return true;
  }
  return false;
}

void SpawnerTile::OnParameters() {
  // Every key is checked before a field is written, so a misspelt one throws with the tile
  // unchanged. A subclass has to list its extra keys in KnowsParameter to get past this loop.
  for (const auto& [key, value] : parameters().items()) {
    if (!KnowsParameter(key)) throw std::runtime_error("unknown parameter \"" + key + "\"");
  }
  const auto& p = parameters();
  faceDir = ReadParameter(p, "faceDir", faceDir);
  useLabObjForAll = ReadParameter(p, "useLabObjForAll", useLabObjForAll);
  spawnAreaColor = ReadParameter(p, "spawnAreaColor", spawnAreaColor);
  spawnAreaSize = ReadParameter(p, "spawnAreaSize", spawnAreaSize);
  labObjsToSpawn = ReadTemplateList(p, "labObjsToSpawn");
  libraryObjsToSpawn = ReadTemplateList(p, "libraryObjsToSpawn");
  sewerageObjsToSpawn = ReadTemplateList(p, "sewerageObjsToSpawn");
  cyberObjsToSpawn = ReadTemplateList(p, "cyberObjsToSpawn");
}

// The lab list serves every setting when useLabObjForAll is set, whatever the other lists hold. A
// value outside the four settings gives null, which both callers treat like an empty list.
const std::vector<Ref<RoomObj>>* SpawnerTile::GetRoomObjArray(LevelSetting setting) const {
  if (useLabObjForAll) return &labObjsToSpawn;
  switch (setting) {
    case LevelSetting::laboratory: return &labObjsToSpawn;
    case LevelSetting::library: return &libraryObjsToSpawn;
    case LevelSetting::sewerage: return &sewerageObjsToSpawn;
    case LevelSetting::cyber: return &cyberObjsToSpawn;
  }
  return nullptr;
}

RoomObj* SpawnerTile::getRandomObj(LevelSetting setting) const {
  const auto* list = GetRoomObjArray(setting);
  if (!list || list->empty()) {
    Log::Error("no objs to spawn for a tile: {}", name);
    return nullptr;
  }
  // The upper bound is exclusive: a list of three gives an index from 0 to 2.
  return (*list)[static_cast<std::size_t>(Random::Range(0, static_cast<int>(list->size())))].Get();
}

// Returns the first entry of the wanted difficulty, not a random one. Unlike getRandomObj it
// throws on an empty list, and also on an entry without an EnemyLevelConfig, though only if the
// search reaches that entry before a match.
RoomObj* SpawnerTile::GetEnemyOfDifficulty(Brimvault::Enemies::EnemyDifficulty difficulty, LevelSetting setting) const {
  const auto* list = GetRoomObjArray(setting);
  if (!list || list->empty()) throw std::runtime_error("There is no enemies in setting: " + EnumToString(setting));
  for (const Ref<RoomObj>& entry : *list) {
    const auto* config = entry ? entry->GetComponent<EnemyLevelConfig>() : nullptr;
    if (!config) throw std::runtime_error("It is not ENEMY! " + (entry ? entry->gameObject().name : std::string("(missing)")));
    if (config->difficulty == difficulty) return entry.Get();
  }
  Logger::Log(true, fmt::format("<color=yellow>WARNING: </color> There is no enemy with difficulty: {}, try to return first "
                                "in the list",
                                EnumToString(difficulty)));
  // Without a match the caller still gets an enemy, of a different difficulty than it asked for.
  return list->front().Get();
}

// ---- PropTile ----

bool PropTile::KnowsParameter(const std::string& key) const {
  return key == "sizeType" || key == "col" || SpawnerTile::KnowsParameter(key);
}

void PropTile::OnParameters() {
  // The base call comes first because it checks all the keys, including the two read below.
  SpawnerTile::OnParameters();
  sizeType = ReadParameter(parameters(), "sizeType", sizeType);
  col = ReadParameter(parameters(), "col", col);
}

Vector3 PropTile::size(const Tilemap&, const Vector3Int&) const { return FootprintSize(sizeType, false); }
Vector3 PropTile::centerOffset(const Tilemap&, const Vector3Int&) const { return FootprintOffset(sizeType, false); }

// ---- WallPropTile ----

namespace {
// Facings of forward and back are passed over, so one left or right facing around the cell is
// enough to turn the prop.
bool BesideSideWall(const Tilemap& tilemap, const Vector3Int& cell) {
  return FirstFacingAround(tilemap, cell, [](WallFace f) { return f == WallFace::left || f == WallFace::right; }) !=
         WallFace::none;
}
}  // namespace

bool WallPropTile::KnowsParameter(const std::string& key) const { return key == "sprite" || PropTile::KnowsParameter(key); }

void WallPropTile::OnParameters() {
  PropTile::OnParameters();
  sprite_ = ReadParameter<std::string>(parameters(), "sprite", "");
}

// Worked out from the tilemap on each call, since the same tile can sit by different walls.
// centerOffset uses the same test, which keeps size and offset in agreement.
Vector3 WallPropTile::size(const Tilemap& tilemap, const Vector3Int& cell) const {
  return FootprintSize(sizeType, BesideSideWall(tilemap, cell));
}

Vector3 WallPropTile::centerOffset(const Tilemap& tilemap, const Vector3Int& cell) const {
  return FootprintOffset(sizeType, BesideSideWall(tilemap, cell));
}

void WallPropTile::GetTileData(const Vector3Int& cell, const Tilemap& tilemap, TileData& data) const {
  data.sprite = sprite_;
  data.color = Color::white();
  // Any facing is accepted here, so the first one found sets the angle. The sprite is unrotated
  // for back, and the others turn in steps of 90 degrees; -270 for right is the same as a turn of
  // 90. With no facing around, the sprite stays unrotated.
  switch (FirstFacingAround(tilemap, cell, [](WallFace) { return true; })) {
    case WallFace::forward: data.rotationDegrees = -180; break;
    case WallFace::left: data.rotationDegrees = -90; break;
    case WallFace::back: data.rotationDegrees = 0; break;
    case WallFace::right: data.rotationDegrees = -270; break;
    case WallFace::none: data.rotationDegrees = 0; break;
  }
  data.flags = TileFlags::LockTransform;
  data.colliderType = TileColliderType::None;
}
