/*
 * Checks how a tilemap stores tiles and tracks its bounds, how tiles are made by class name with
 * parameters, and how a JSON room becomes tiles on a map. The paths meet in the registry: tests
 * create tiles from it directly, and the room loader looks up its palette classes there. A loaded
 * room changes nothing on the map until it is applied. Bad content must surface as a ContentError
 * whose text starts with the file name.
 */
#include <string>

#include "platform/core/GameObject.h"
#include "platform/tilemap/RoomTemplate.h"
#include "platform/tilemap/Tilemap.h"
#include "support/Headless.h"

namespace {

/// A tile that reads a parameter and shows itself turned toward its neighbour on the right.
class FacingTile : public TileBase {
 public:
  std::string faceDir = "back";
  // The rotation depends on the map as well as the tile, so one shared tile can show differently
  // in each cell: -90 degrees with a tile at x + 1, otherwise 0.
  void GetTileData(const Vector3Int& cell, const Tilemap& map, TileData& data) const override {
    data.sprite = "spawner";
    data.rotationDegrees = map.HasTile(cell + Vector3Int(1, 0, 0)) ? -90.0f : 0.0f;
    data.flags = TileFlags::LockColor | TileFlags::LockTransform;
  }

 protected:
  // A missing faceDir falls back to "back"; other values throw here, and the room loader is
  // expected to put the file and palette key in front of this message.
  void OnParameters() override {
    faceDir = Parameter<std::string>("faceDir", "back");
    if (faceDir != "back" && faceDir != "forward") throw std::invalid_argument("faceDir must be back or forward");
  }
};

class TilemapTest : public HeadlessTest {
 protected:
  Tilemap& map = *GameObject::Create("Grid")->AddComponent<Tilemap>();
  // A registry of its own with just these two classes, so the tests neither change the global one
  // nor depend on it. "Spawner" is therefore an unknown class below.
  TileRegistry registry = MakeRegistry();
  static TileRegistry MakeRegistry() {
    TileRegistry r;
    r.Register<Tile>("Tile");
    r.Register<FacingTile>("FacingTile");
    return r;
  }
};

TEST_F(TilemapTest, BoundsGrowWithTilesAndShrinkOnlyWhenCompressed) {
  auto wall = registry.Create("Tile");
  map.SetTile({2, 3, 0}, wall);
  map.SetTile({-1, 5, 0}, wall);
  map.SetTile({4, -2, 0}, wall);
  // Position is the lowest cell and size counts cells, both ends included: x from -1 to 4 gives 6,
  // y from -2 to 5 gives 8.
  EXPECT_EQ(map.cellBounds(), (BoundsInt{{-1, -2, 0}, {6, 8, 1}}));

  map.SetTile({4, -2, 0}, nullptr);
  EXPECT_FALSE(map.HasTile({4, -2, 0}));
  EXPECT_EQ(map.size(), Vector3Int(6, 8, 1)) << "removing a tile keeps the bounds";
  map.CompressBounds();
  // The tiles left are (2, 3) and (-1, 5), so x runs from -1 to 2 and y from 3 to 5.
  EXPECT_EQ(map.cellBounds(), (BoundsInt{{-1, 3, 0}, {4, 3, 1}}));
  EXPECT_EQ(map.tileCount(), 2);

  map.ClearAllTiles();
  map.CompressBounds();
  EXPECT_EQ(map.cellBounds(), BoundsInt{});
  EXPECT_EQ(map.GetTile({2, 3, 0}), nullptr);
}

TEST_F(TilemapTest, TypedLookupAndDisplayData) {
  auto facing = registry.Create("FacingTile", {{"faceDir", "forward"}});
  map.SetTile({0, 0, 0}, facing);
  // Placed after its left neighbour, yet the facing tile must already show -90 below, so its
  // display data has to follow later changes to the map.
  map.SetTile({1, 0, 0}, registry.Create("Tile", {{"sprite", "wall"}, {"color", {1, 0, 0}}}));

  ASSERT_NE(map.GetTile<FacingTile>({0, 0, 0}), nullptr);
  EXPECT_EQ(map.GetTile<FacingTile>({0, 0, 0})->faceDir, "forward");
  EXPECT_EQ(map.GetTile<FacingTile>({1, 0, 0}), nullptr) << "a plain tile is no FacingTile";
  EXPECT_EQ(map.GetTile({0, 0, 0})->className(), "FacingTile");

  const TileData turned = map.GetTileData({0, 0, 0});
  EXPECT_EQ(turned.sprite, "spawner");
  EXPECT_EQ(turned.rotationDegrees, -90.0f) << "the tile sees its cell and its map";
  EXPECT_TRUE(HasFlag(turned.flags, TileFlags::LockTransform));
  EXPECT_EQ(map.GetTileData({1, 0, 0}).color, Color::red());
  EXPECT_EQ(map.GetTileData({5, 5, 0}).sprite, "") << "an empty cell shows nothing";
}

TEST_F(TilemapTest, RoomTemplateLoadsTopRowAsHighestY) {
  const std::string text = R"({
    "name": "small room",
    "palette": {
      "#": {"class": "Tile", "params": {"sprite": "wall"}},
      "E": {"class": "FacingTile", "name": "lab enemy", "params": {"faceDir": "forward"}},
      "P": "FacingTile"
    },
    "grid": [
      ".......",
      ".#####.",
      ".#E P#.",
      ".#####.",
      "......."
    ]
  })";
  const RoomTemplate room = LoadRoomTemplate(text, "rooms/small.json", registry);
  EXPECT_EQ(room.name, "small room");
  EXPECT_EQ(room.width, 7);
  EXPECT_EQ(room.height, 5);
  room.ApplyTo(map);

  // Width and height still count the border, 7 x 5, while the map holds just the walls and what
  // they enclose: columns 1 to 5 and rows 1 to 3.
  EXPECT_EQ(map.cellBounds(), (BoundsInt{{1, 1, 0}, {5, 3, 1}})) << "the empty border is compressed away";
  auto enemy = map.GetTile<FacingTile>({2, 2, 0});
  ASSERT_NE(enemy, nullptr);
  EXPECT_EQ(enemy->name, "lab enemy");
  EXPECT_EQ(enemy->faceDir, "forward");
  EXPECT_EQ(map.GetTile<FacingTile>({4, 2, 0})->faceDir, "back");
  EXPECT_FALSE(map.HasTile({3, 2, 0})) << "a space is an empty cell";
  EXPECT_EQ(map.GetTile({1, 3, 0}), map.GetTile({5, 1, 0})) << "one tile per palette key, shared";
  EXPECT_EQ(map.GetTileData({1, 3, 0}).sprite, "wall");
}

TEST_F(TilemapTest, RoomTemplateFaultsNameTheFileAndThePlace) {
  struct Case {
    const char* text;
    // Only the start of the message is compared, which leaves the wording after it free, such as
    // the JSON parser's own details. Rows and columns in it count from 1.
    const char* message;
  } cases[] = {
      {R"({"palette": {"#": "Tile"}, "grid": ["###", "#x#"]})",
       "a.json: grid row 2, column 2: unknown character 'x'"},
      {R"({"palette": {"#": "Tile"}, "grid": ["###", "#\t#"]})", "a.json: grid row 2, column 2: unknown character byte 0x09"},
      {R"({"palette": {"#": "Tile"}, "grid": ["###", "###", "####"]})", "a.json: grid row 3 has 4 characters, row 1 has 3"},
      {R"({"palette": {"E": "Spawner"}, "grid": ["E"]})", "a.json: palette 'E': unknown tile class \"Spawner\""},
      {R"({"palette": {"E": {"class": "FacingTile", "params": {"faceDir": "up"}}}, "grid": ["E"]})",
       "a.json: palette 'E' (FacingTile): faceDir must be back or forward"},
      {R"({"palette": {"#": {"class": "Tile", "params": {"color": [1]}}}, "grid": ["#"]})",
       "a.json: palette '#' (Tile): \"color\" needs 3 or 4 numbers"},
      {R"({"palette": {"##": "Tile"}, "grid": ["#"]})", "a.json: palette key \"##\" must be one printable ASCII"},
      {R"({"palette": {".": "Tile"}, "grid": ["."]})", "a.json: palette key '.' is reserved for empty cells"},
      {R"({"palette": {"#": {"class": "Tile", "param": {}}}, "grid": ["#"]})",
       "a.json: palette '#': unknown field \"param\""},
      {R"({"palette": {"#": "Tile"}})", "a.json: missing \"grid\""},
      {R"({"palette": {"#": "Tile"}, "grid": []})", "a.json: \"grid\" must be a non-empty array"},
      {"{\"palette\": {\"#\": \"Tile\"},\n \"grid\": [\"#\",]}", "a.json: malformed JSON: parse error at line 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      LoadRoomTemplate(c.text, "a.json", registry);
      // Reached only when nothing was thrown. An exception of another type is not caught here and
      // fails the test as well.
      ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
}

TEST(TileRegistryTest, KnowsThePlainTileAndRefusesDuplicates) {
  EXPECT_TRUE(TileRegistry::Global().Contains("Tile"));
  TileRegistry r;
  r.Register<Tile>("Wall");
  EXPECT_THROW(r.Register<Tile>("Wall"), std::logic_error);
  // An unknown name gives null instead of throwing, so a caller has to check the result before
  // using it.
  EXPECT_EQ(r.Create("Nope"), nullptr);
}

}  // namespace
