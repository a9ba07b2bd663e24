/*
 * Chooses the level and floor set in content, has the generator build it, and switches the rooms
 * on when the finished event arrives. The generator reads the setting and floor number from the
 * level manager, so both must be set before load.
 */
#include "dungeon/FloorViewer.h"

#include "dungeon/LevelGenerator.h"
#include "dungeon/Room.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "progression/LevelConfigMan.h"

REGISTER_COMPONENT(FloorViewer, "FloorViewer");

void FloorViewer::Start() {
  if (!LevelConfigMan::instance || !LevelGenerator::inst) {
    Log::Error("FloorViewer needs a level manager and a generator in the scene");
    return;
  }
  LevelConfigMan::instance->ChooseSetting(setting, floor < 0);
  LevelConfigMan::instance->setLevelFloor(floor);
  // Subscribed before load, so the end of the generation cannot be missed.
  LevelGenerator::finishedGenerationEvent.Add(this, &FloorViewer::onFinished);
  subscribed_ = true;
  LevelGenerator::inst->load();
}

void FloorViewer::OnDestroy() {
  if (subscribed_) LevelGenerator::finishedGenerationEvent.Remove(this, &FloorViewer::onFinished);
}

void FloorViewer::onFinished() {
  LevelGenerator::finishedGenerationEvent.Remove(this, &FloorViewer::onFinished);
  subscribed_ = false;
  for (const Ref<Room>& room : LevelGenerator::inst->rooms) {
    // The generator calls onDoneLightingDown on its rooms before raising the event, so this has
    // the last word.
    if (room) room->gameObject().SetActive(true);
  }
}
