/*
 * Registers two HUD components and rewrites the texts of the level readout in every update.
 */
#include "interface/hud/LevelAndFloorShower.h"
#include "interface/hud/UIControl.h"
#include "platform/content/TypeRegistry.h"
#include "progression/LevelConfigMan.h"

REGISTER_COMPONENT(UIControl, "UIControl");
REGISTER_COMPONENT(LevelAndFloorShower, "LevelAndFloorShower");

void LevelAndFloorShower::Start() {
  if (!LevelConfigMan::isInitialized()) Destroy(this);
}

void LevelAndFloorShower::Update() {
  // Start looked for the manager only once, so it is checked again here.
  if (!LevelConfigMan::instance) return;
  if (levelText) levelText->text = "Level: 1";
  if (levelFloorText) levelFloorText->text = "Floor: " + std::to_string(LevelConfigMan::instance->levelFloor);
}
