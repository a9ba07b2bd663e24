// Rooms built from tile templates: where they stand, what their tiles place and how it is turned, the
// floor and ceiling, the enemies a floor configuration asks for, and the content faults.
#include <algorithm>
#include <cmath>
#include <map>
#include <ranges>
#include <tuple>

#include "dungeon/Floor.h"
#include "dungeon/Room.h"
#include "dungeon/RoomObj.h"
#include "dungeon/SpawnerTiles.h"
#include "dungeon/Wall.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyLevelConfig.h"
#include "platform/content/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/tilemap/RoomTemplate.h"
#include "platform/tilemap/Tilemap.h"
#include "progression/LevelScrObj.h"
#include "support/ContentFolder.h"

namespace {

// The object is named "slowboat Normal", for example, and `cols` refers to it by that name. Tests
// find enemies by the same name, while the type and difficulty also stand in EnemyLevelConfig.
std::string EnemyTemplate(const std::string& type, const std::string& difficulty) {
  return R"({"name": ")" + type + " " + difficulty + R"(", "components": [
    {"type": "SphereCollider", "isTrigger": true},
    {"type": "RoomObj", "objType": "enemy", "cols": [")" + type + " " + difficulty + R"("]},
    {"type": "EnemyLevelConfig", "enemyType": ")" + type + R"(", "difficulty": ")" + difficulty + R"("},
    {"type": "Enemy"}]})";
}

// A room object whose Tilemap child draws its cells from the named room file. References such as
// "Room/Floor" are paths from the root object's name, so renaming the root or a child means
// changing them too.
std::string RoomObject(const std::string& room) {
  return R"({"name": "Room", "tag": "Room", "components": [
    {"type": "BoxCollider", "enabled": false},
    {"type": "Room", "tilemap": "Room/Grid", "gridMap": "Room/Grid", "collider": "Room", "floor": "Room/Floor",
     "ceiling": "Room/Ceiling"}],
   "children": [
    {"name": "Grid", "components": [{"type": "Tilemap", "room": ")" + room + R"("}]},
    {"name": "Floor", "position": [-0.5, 0, -0.5], "components": [
      {"type": "BoxCollider", "size": [1, 0.2, 1]}, {"type": "MeshFilter"}, {"type": "MeshRenderer"},
      {"type": "Floor", "col": "Room/Floor", "mf": "Room/Floor", "mr": "Room/Floor"}]},
    {"name": "Ceiling", "components": [{"type": "FadedCeiling"}]}]})";
}

// A 12 x 10 room: walls facing in on every side, crates beside the bottom, left and right walls and one in
// the open.
const char* kProbeRoom = R"({"palette": {
    "N": {"class": "SpawnerTile", "params": {"faceDir": "back", "labObjsToSpawn": ["wall"]}},
    "S": {"class": "SpawnerTile", "params": {"faceDir": "forward", "labObjsToSpawn": ["wall"]}},
    "W": {"class": "SpawnerTile", "params": {"faceDir": "right", "labObjsToSpawn": ["wall"]}},
    "E": {"class": "SpawnerTile", "params": {"faceDir": "left", "labObjsToSpawn": ["wall"]}},
    "c": {"class": "SpawnerTile", "name": "crate", "params": {"labObjsToSpawn": ["crate"]}}},
  "grid": [
    "NNNNNNNNNNNN",
    "W..........E",
    "W..........E",
    "W..........E",
    "W.........cE",
    "Wc.........E",
    "W.....c....E",
    "W..........E",
    "W....c.....E",
    "SSSSSSSSSSSS"]})";

/// A w x d room template with crates in two opposite corners and `extra` palette entries and cells.
std::string CrateRoom(int w, int d, const std::string& extraPalette = "",
                      const std::vector<std::tuple<int, int, char>>& cells = {}) {
  // The crates in the top right and bottom left corners make the painted area span the full w x d,
  // since '.' cells are empty and would not count towards it.
  std::vector<std::string> rows(static_cast<std::size_t>(d), std::string(static_cast<std::size_t>(w), '.'));
  rows.front().back() = 'c';
  rows.back().front() = 'c';
  // Text rows run from the top while cell y runs from the bottom, hence the flip: y = 5 in a room
  // 8 deep is row 2.
  for (const auto& [x, y, c] : cells) rows[static_cast<std::size_t>(d - 1 - y)][static_cast<std::size_t>(x)] = c;
  std::string grid;
  for (const auto& r : rows) grid += (grid.empty() ? "\"" : ", \"") + r + "\"";
  // `extraPalette` is pasted straight after the crate entry, so it must start with a comma when it
  // isn't empty.
  return R"({"palette": {"c": {"class": "SpawnerTile", "params": {"labObjsToSpawn": ["crate"]}})" + extraPalette +
         R"(}, "grid": [)" + grid + "]}";
}

}  // namespace

// Fixture that writes a small set of templates to the content folder and builds rooms from them.
// Tests add their own room files and room templates before they call Build.
class RoomBuildTest : public ContentFolderTest {
 protected:
  RoomBuildTest() {
    Write("templates/wall.json", R"({"name": "Wall", "components": [{"type": "BoxCollider"},
      {"type": "Wall", "objType": "wall", "cols": ["Wall"], "possibleBlocks": ["Wall/Block"]}],
      "children": [{"name": "Block", "components": [{"type": "MeshFilter", "mesh": "cube"}, {"type": "MeshRenderer"}]}]})");
    Write("templates/crate.json", R"({"name": "Crate", "components": [{"type": "BoxCollider"},
      {"type": "RoomObj", "cols": ["Crate"]}]})");
    // Claims to be an enemy through objType but has no EnemyLevelConfig, for the fault test.
    Write("templates/fake-enemy.json", R"({"name": "Fake", "components": [{"type": "BoxCollider"},
      {"type": "RoomObj", "objType": "enemy", "cols": ["Fake"]}]})");
    for (const char* type : {"slowboat", "tank", "sadslug"}) {
      for (const char* difficulty : {"Normal", "Armored"}) {
        std::string lower = difficulty;
        // File names are lower case and object names are not: tiles ask for "slowboat-armored" and
        // get an object called "slowboat Armored".
        lower[0] = static_cast<char>(std::tolower(lower[0]));
        Write("templates/" + std::string(type) + "-" + lower + ".json", EnemyTemplate(type, difficulty));
      }
    }
    Write("rooms/probe.json", kProbeRoom);
    Write("templates/probe-room.json", RoomObject("probe"));
    level.name = "test";
  }

  // Places the room and its tiles but doesn't activate it. `floorIndex` counts from 0 into
  // level.levelFloors; a room without enemies builds even while that list is empty.
  Room* Build(const std::string& roomTemplate, const Vector3& at, int floorIndex = 0) {
    Room* room = Instantiate(*Load().Template(roomTemplate)->GetComponent<Room>());
    room->init(at, 0, level, floorIndex);
    return room;
  }
  static std::vector<RoomObj*> Named(Room& room, const std::string& name) {
    std::vector<RoomObj*> out;
    for (const auto& obj : room.everyRoomObj) {
      // Matches by prefix, so "tank" would find both difficulties and "tank Normal" just one.
      // Empty references are skipped.
      if (obj && obj->gameObject().name.rfind(name, 0) == 0) out.push_back(obj.Get());
    }
    return out;
  }

  LevelScrObj level;
};

TEST_F(RoomBuildTest, ARoomStandsOffsetByHalfItsSizeWithItsFloorAndCeilingLaidOnActivation) {
  Room* room = Build("probe-room", {3, 0, -4});
  // Half of 12 x 10 is taken off the requested place: (3 - 6, 0, -4 - 5) = (-3, 0, -9).
  EXPECT_EQ(room->transform().position(), Vector3(-3, 0, -9));
  EXPECT_EQ(room->TemplateSize(), Vector3(12, 0, 10));
  // The box is a cube with the longer side plus 10: 12 + 10 = 22.
  EXPECT_EQ(room->Size(), Vector3(22, 22, 22));
  EXPECT_FALSE(room->gridMap->activeSelf());
  // Two full rows of 12 and two side columns of 8 make 40 walls.
  ASSERT_EQ(Named(*room, "Wall").size(), 40u);
  // Cell (0, 0) stands at the room's position less half the template size.
  const auto walls = Named(*room, "Wall");
  EXPECT_TRUE(std::any_of(walls.begin(), walls.end(), [](RoomObj* w) { return w->transform().position() == Vector3(-9, 0, -14); }));
  for (RoomObj* obj : room->everyRoomObj | std::views::transform([](const Ref<RoomObj>& r) { return r.Get(); })) {
    EXPECT_EQ(obj->OwnerRoom(), room);
    EXPECT_EQ(&obj->transform().parent()->gameObject(), &room->gameObject());
    EXPECT_FALSE(obj->cols[0]->enabled()) << "colliders stay off until the room is activated";
  }

  room->activate();
  EXPECT_TRUE(room->everyRoomObj.front()->cols[0]->enabled());
  const Mesh& mesh = *room->floor->mf->mesh;
  // The floor's corners lie around its own origin, half the template size to either side.
  EXPECT_EQ(mesh.vertices(), (std::vector<Vector3>{{-6, 0, -5}, {6, 0, -5}, {-6, 0, 5}, {6, 0, 5}}));
  // Both triangles run clockwise seen from above, with x to the right and z up, in keeping with
  // the upward normals.
  EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 2, 1, 2, 3, 1}));
  for (const Vector3& n : mesh.normals()) EXPECT_EQ(n, Vector3::up());
  // The texture coordinates may start at any sixteenth, so the test checks that they lie on that
  // grid and then compares differences rather than fixed values.
  for (const Vector2& uv : mesh.uv()) {
    EXPECT_EQ(uv.x * 16, std::round(uv.x * 16));
    EXPECT_EQ(uv.y * 16, std::round(uv.y * 16));
  }
  // One cell covers a sixteenth of the texture, so 12 cells span 0.75.
  EXPECT_FLOAT_EQ(mesh.uv()[1].x - mesh.uv()[0].x, 12.0f / 16);
  EXPECT_TRUE(room->floor->col->enabled());
  EXPECT_EQ(room->floor->col->size(), Vector3(12, 0.2f, 10));
  // The ceiling reaches 8 units beyond the template in both directions: 12 + 8 and 10 + 8. The
  // depth goes into the y scale.
  EXPECT_EQ(room->ceiling->transform().localScale(), Vector3(20, 18, 1));

  // The box side follows the longer side, whichever it is.
  Write("rooms/tall.json", CrateRoom(9, 14));
  Write("templates/tall-room.json", RoomObject("tall"));
  // Here the depth is the longer side: 14 + 10 = 24.
  EXPECT_EQ(Build("tall-room", {0, 0, 0})->Size(), Vector3(24, 24, 24));
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(RoomBuildTest, PlacedObjectsTurnByTheirFirstFacingNeighbourWhileWallsFaceTheirOwnTile) {
  Room* room = Build("probe-room", {0, 0, 0});
  std::map<std::pair<int, int>, float> turnByCell;
  // Undoes the placement rule. The room stands at (-6, 0, -5), so cell (0, 0) is at (-12, 0, -10),
  // and positions less that point are cell numbers.
  const Vector3 cellZero = room->transform().position() - Vector3(6, 0, 5);
  for (RoomObj* crate : Named(*room, "Crate")) {
    const Vector3 local = crate->transform().position() - cellZero;
    // Rounding keeps a tiny float error from putting a crate under the wrong cell. If a crate is
    // missing, at() below throws and the test fails.
    turnByCell[{static_cast<int>(std::lround(local.x)), static_cast<int>(std::lround(local.z))}] =
        crate->transform().eulerAngles().y;
  }
  // Beside the bottom wall (facing forward), the right wall (facing left), the left wall (facing right).
  EXPECT_NEAR(turnByCell.at({5, 1}), 180, 1e-3);  // -180
  // eulerAngles reports turns from 0 up to 360, so the negative turn in the note beside it shows
  // up with 360 added: -270 reads as 90.
  EXPECT_NEAR(turnByCell.at({10, 5}), 90, 1e-3);  // -270
  EXPECT_NEAR(turnByCell.at({1, 4}), 270, 1e-3);  // -90
  EXPECT_NEAR(turnByCell.at({6, 3}), 0, 1e-3);    // nothing faces anywhere around it
  for (RoomObj* obj : Named(*room, "Wall")) {
    auto* wall = dynamic_cast<Wall*>(obj);
    ASSERT_NE(wall, nullptr);
    EXPECT_NE(wall->FaceDir(), WallFace::none);
    // Compared by distance because a rotation built from angles seldom gives exact unit vectors.
    EXPECT_LT((wall->transform().forward() - WallFaceDirection(wall->FaceDir())).magnitude(), 1e-4f);
  }
  // Cell (0, 3) lies in the left wall, whose tiles face right. All the cells around (3, 3) are
  // empty, so there is no direction to find.
  EXPECT_EQ(room->GetNearFacingDir({0, 3, 0}), WallFace::right);
  EXPECT_EQ(room->GetNearFacingDir({3, 3, 0}), WallFace::none);
}

TEST_F(RoomBuildTest, PropFootprintsShiftTheirObjectAndTurnBesideSideWalls) {
  // The map is filled by hand, with three facing tiles and nothing else, so the props' neighbours
  // are known exactly.
  GameObject* go = GameObject::Create("Map");
  Tilemap& map = *go->AddComponent<Tilemap>();
  auto facing = [](WallFace f) {
    auto t = std::make_shared<SpawnerTile>();
    t->faceDir = f;
    return t;
  };
  auto prop = [](SizeType s) {
    auto t = std::make_shared<WallPropTile>();
    t->sizeType = s;
    return t;
  };
  map.SetTile({0, 1, 0}, facing(WallFace::left));
  map.SetTile({10, 1, 0}, facing(WallFace::right));
  map.SetTile({5, 0, 0}, facing(WallFace::forward));
  struct Case {
    Vector3Int cell;
    SizeType size;
    Vector3 offset;
  };
  // The offset is half the footprint less one cell, rightwards and downwards: 2x2 gives (0.5,
  // -0.5). Beside a tile facing left or right the sides swap first, so 1x2 at (9, 1) counts as 2x1
  // and gives (0.5, 0), and 3x1 counts as 1x3 and gives (0, -1). At (5, 1) the neighbour faces
  // forward, and (5, 5) has none, so those footprints stay as they are.
  for (const Case& c : {Case{{1, 1, 0}, SizeType::_2x2, {0.5f, -0.5f, 0}}, Case{{9, 1, 0}, SizeType::_1x2, {0.5f, 0, 0}},
                        Case{{9, 1, 0}, SizeType::_3x1, {0, -1, 0}}, Case{{5, 1, 0}, SizeType::_1x2, {0, -0.5f, 0}},
                        Case{{5, 1, 0}, SizeType::_2x2, {0.5f, -0.5f, 0}}, Case{{5, 5, 0}, SizeType::_1x3, {0, -1, 0}}}) {
    const auto tile = prop(c.size);
    EXPECT_EQ(tile->centerOffset(map, c.cell), c.offset) << EnumToString(c.size) << " at " << c.cell.x << "," << c.cell.y;
  }
  EXPECT_EQ(prop(SizeType::_1x2)->size(map, {9, 1, 0}), Vector3(2, 1, 0));
  // A plain prop tile never transposes.
  auto plain = std::make_shared<PropTile>();
  plain->sizeType = SizeType::_1x2;
  // The same cell and size as the wall prop above, which gave (0.5, 0).
  EXPECT_EQ(plain->centerOffset(map, {9, 1, 0}), Vector3(0, -0.5f, 0));
}

TEST_F(RoomBuildTest, TheFloorsEnemyEntriesPickTheDifficultyAndCountOfEachEnemy) {
  Write("rooms/pack.json",
        CrateRoom(8, 8,
                  R"(, "s": {"class": "SpawnerTile", "params": {"labObjsToSpawn": ["slowboat-normal", "slowboat-armored"]}},
                       "t": {"class": "SpawnerTile", "params": {"labObjsToSpawn": ["tank-armored", "tank-normal"]}},
                       "g": {"class": "SpawnerTile", "params": {"labObjsToSpawn": ["sadslug-normal"]}})",
                  {{2, 2, 's'}, {5, 5, 't'}, {2, 5, 'g'}}));
  Write("templates/pack-room.json", RoomObject("pack"));
  using Brimvault::Enemies::EnemyDifficulty;
  // The first floor has no enemy entries, so finding enemies at all shows that index 1 was used.
  level.levelFloors = {{1, {}},
                       {2,
                        {{EnemyType::slowboat, EnemyDifficulty::Normal, 1},
                         {EnemyType::slowboat, EnemyDifficulty::Armored, 3},
                         {EnemyType::tank, EnemyDifficulty::Normal, 3}}}};
  for (int run = 0; run < 4; ++run) {  // whichever entry each tile draws first
    Room* room = Build("pack-room", {0, 0, 0}, 1);
    const auto slowboats = Named(*room, "slowboat");
    // The Normal entry with 1 and the Armored entry with 3 together give one armored slowboat,
    // whichever of the two the tile drew.
    ASSERT_EQ(slowboats.size(), 1u);
    EXPECT_EQ(slowboats[0]->GetComponent<EnemyLevelConfig>()->difficulty, EnemyDifficulty::Armored);
    const auto tanks = Named(*room, "tank Normal");
    ASSERT_EQ(tanks.size(), 3u);
    // The three tanks come from a single tile and so share its position.
    EXPECT_EQ(tanks[0]->transform().position(), tanks[2]->transform().position());
    EXPECT_TRUE(Named(*room, "sadslug").empty());
    // One slowboat and three tanks. The sadslug has no entry on this floor and adds nothing, and a
    // stray armored tank would push the total above 4.
    EXPECT_EQ(room->enemies.size(), 4u);
    EXPECT_EQ(room->allEnemies.size(), 4u);
    Destroy(&room->gameObject());
  }
  // Boss floors pass -2: a room without enemies never asks for the floor; one with enemies is a fault.
  Write("rooms/quiet.json", CrateRoom(6, 6));
  Write("templates/quiet-room.json", RoomObject("quiet"));
  // -2 is no valid index into levelFloors, yet the room builds with its two corner crates.
  EXPECT_EQ(Named(*Build("quiet-room", {0, 0, 0}, -2), "Crate").size(), 2u);
  // The same template built at index 1 above, so the floor index alone causes the throw. The check
  // below shows that nothing is logged for it; the exception carries the fault.
  EXPECT_THROW(Build("pack-room", {0, 0, 0}, -2), std::runtime_error);
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();

  Write("rooms/fake.json", CrateRoom(6, 6, R"(, "f": {"class": "SpawnerTile", "params": {"labObjsToSpawn": ["fake-enemy"]}})",
                                     {{2, 2, 'f'}}));
  Write("templates/fake-room.json", RoomObject("fake"));
  // Caught by hand rather than with EXPECT_THROW so that the message can be compared too.
  try {
    Build("fake-room", {0, 0, 0}, 1);
    ADD_FAILURE() << "an enemy without its level config must not build";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "It is not ENEMY! Fake");
  }
}

TEST_F(RoomBuildTest, TileListsServeTheirSettingAndAnEmptyListPlacesNothing) {
  auto tile = std::make_shared<SpawnerTile>();
  tile->name = "mixed";
  GameObject* lab = Load().Template("crate");
  GameObject* wall = Load().Template("wall");
  // One object per list makes the random pick certain, so the results can be compared directly.
  tile->labObjsToSpawn = {lab->GetComponent<RoomObj>()};
  tile->cyberObjsToSpawn = {wall->GetComponent<RoomObj>()};
  EXPECT_EQ(tile->getRandomObj(LevelSetting::cyber), lab->GetComponent<RoomObj>()) << "the lab list serves every setting";
  tile->useLabObjForAll = false;
  // With the shared lab list switched off, a setting draws from its own list.
  EXPECT_EQ(tile->getRandomObj(LevelSetting::cyber), wall->GetComponent<RoomObj>());
  // An empty list gives null and one logged message with the tile's name, so a room can go on
  // without the object. Asking the same empty list for an enemy throws instead.
  EXPECT_EQ(tile->getRandomObj(LevelSetting::library), nullptr);
  EXPECT_TRUE(log.Contains("no objs to spawn for a tile: mixed"));
  EXPECT_THROW(tile->GetEnemyOfDifficulty(Brimvault::Enemies::EnemyDifficulty::Normal, LevelSetting::library),
               std::runtime_error);
}

TEST_F(RoomBuildTest, BadTemplatesAreLoadFaultsNamingTheFileAndThePaletteKey) {
  struct Case {
    std::string file, text, expect;
  };
  // The first grid leaves its bottom row empty, so the painted area starts at y = 1. The second is
  // 5 cells wide, where 6 x 6 still builds. The third asks for an object that has no template, and
  // the last misspells the faceDir parameter.
  const std::vector<Case> cases = {
      {"offset", R"({"palette": {"c": {"class": "SpawnerTile"}}, "grid": ["c.....", "......", "......", "......", ".....c", "......"]})",
       "not painted from cell (0, 0)"},
      {"narrow", CrateRoom(5, 8), "5 x 8 cells"},
      {"unknown", R"({"palette": {"x": {"class": "SpawnerTile", "params": {"labObjsToSpawn": ["nope"]}}}, "grid": ["x"]})",
       "palette 'x'"},
      {"typo", R"({"palette": {"x": {"class": "SpawnerTile", "params": {"faceDirection": "left"}}}, "grid": ["x"]})",
       "faceDirection"},
  };
  // Loaded before the bad rooms are written, so a fault comes from Assets::Get reading the room
  // file when asked, not from the general load.
  Load();
  for (const Case& c : cases) {
    Write("rooms/" + c.file + ".json", c.text);
    const std::string err = ErrorOf([&] { Assets::Get<RoomTemplate>(c.file); });
    // Whatever the fault, the message must name the file, so that a content author can find it.
    EXPECT_NE(err.find("rooms/" + c.file + ".json"), std::string::npos) << err;
    EXPECT_NE(err.find(c.expect), std::string::npos) << err;
  }
}
