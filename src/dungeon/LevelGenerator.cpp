#include "dungeon/LevelGenerator.h"

#include "platform/content/TypeRegistry.h"

REGISTER_COMPONENT(LevelGenerator, "LevelGenerator");

void LevelGenerator::Awake() { inst = this; }

void LevelGenerator::load() { StartRoutine("Generate", Generate()); }

Routine LevelGenerator::Generate() {
  co_await NextFrame{};
  finishedGenerationEvent.Raise();
}
