#include "dungeon/LevelGenerator.h"

#include "platform/content/TypeRegistry.h"
#include "platform/core/StaticResets.h"

REGISTER_COMPONENT(LevelGenerator, "LevelGenerator");

RESET_STATICS(LevelGenerator) { LevelGenerator::finishedGenerationEvent.Clear(); }

void LevelGenerator::Awake() { inst.Claim(*this); }

void LevelGenerator::load() { StartRoutine("Generate", Generate()); }

Routine LevelGenerator::Generate() {
  co_await NextFrame{};
  finishedGenerationEvent.Raise();
}
