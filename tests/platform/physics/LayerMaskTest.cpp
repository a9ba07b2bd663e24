/*
 * Checks layer names, masks, the matrix of layers that ignore each other, and the errors of the
 * settings parser. The fixture loads the shipped physics.json, so the expected values depend on
 * that file. Layers are mostly looked up by name, which lets the numbers in the file change
 * without touching most checks.
 */
#include "platform/physics/PhysicsFixture.h"

class LayerMaskTest : public PhysicsTest {};

TEST_F(LayerMaskTest, NamesIndexesAndMasksFromTheShippedSettings) {
  for (const char* name : {"Default", "TransparentFX", "Ignore Raycast", "Water", "UI", "Player", "Enemy", "MainWall",
                           "RicochetElement", "PlayerRadar"}) {
    const int layer = LayerMask::NameToLayer(name);
    ASSERT_GE(layer, 0) << name;
    EXPECT_EQ(LayerMask::LayerToName(layer), name);
  }
  EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
  EXPECT_EQ(LayerMask::NameToLayer(""), -1);
  // 31 is a valid layer that has no name in the settings; 40 is past the 32 bits of a mask. Both
  // give an empty name.
  EXPECT_EQ(LayerMask::LayerToName(31), "");
  EXPECT_EQ(LayerMask::LayerToName(40), "");
  // An unknown name adds no bit: its index of -1 must not reach the shift. MainWall, as layer 10,
  // adds 1 << 10 = 1024.
  EXPECT_EQ(LayerMask::GetMask("MainWall", "RicochetElement", "Nope"),
            (1 << LayerMask::NameToLayer("MainWall")) | (1 << LayerMask::NameToLayer("RicochetElement")));
  EXPECT_EQ(LayerMask::GetMask(), 0);
}

TEST_F(LayerMaskTest, MatrixFromTheFileAndIgnoreLayerCollision) {
  const int player = LayerMask::NameToLayer("Player"), radar = LayerMask::NameToLayer("PlayerRadar");
  const int enemy = LayerMask::NameToLayer("Enemy"), wall = LayerMask::NameToLayer("MainWall");
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(radar, player));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(radar, enemy));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(enemy, radar)) << "symmetric";
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(enemy, wall));
  // Set with enemy first and read with wall first, so one call has to cover both orders. It is
  // undone below.
  Physics::IgnoreLayerCollision(enemy, wall);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(wall, enemy));
  Physics::IgnoreLayerCollision(enemy, wall, false);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(wall, enemy));

  // Solid contacts follow the matrix too.
  GameObject* floor = Make("floor", {0, -1, 0});
  floor->layer = wall;
  Box(floor, {10, 1, 10});
  GameObject* ghost = Make("ghost", {0, 0, 0});
  ghost->layer = radar;
  Sphere(ghost);
  Body(ghost, false, true);
  // 50 steps are one second, a free fall of nearly 5 units. Had the floor held, the sphere would
  // rest at y 0, its radius above the floor's top at -0.5.
  Step(50);
  EXPECT_LT(ghost->transform().position().y, -2.0f) << "falls through what its layer does not meet";
}

TEST_F(LayerMaskTest, SettingsFaultsNameTheFileAndTheField) {
  struct Case {
    const char* text;
    const char* field;
  } cases[] = {
      {R"({"layers": {"40": "Far"}})", "layers.40"},
      {R"({"layers": {"8": 3}})", "layers.8"},
      {R"({"layers": {"8": "A"}, "ignore": [["A", "B"]]})", "ignore[0]"},
      {R"({"meetsOnly": {"Nope": []}})", "meetsOnly.Nope"},
      {R"({"gravity": [0, 1]})", "gravity"},
  };
  for (const Case& c : cases) {
    try {
      PhysicsSettings::Parse(c.text, "bad.json");
      // Reached only when Parse did not throw; the loop still goes on to the other cases.
      ADD_FAILURE() << c.text;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("bad.json"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(PhysicsSettings::Parse("{", "broken.json"), std::runtime_error);
  EXPECT_EQ(LayerMask::NameToLayer("MainWall"), 10) << "a failed load keeps the settings";
}
