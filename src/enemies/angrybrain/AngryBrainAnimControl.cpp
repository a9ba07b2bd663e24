/*
 * Passes the events of the body's animation on to the game code: the shot event makes the brain
 * fire, the death event brings in the corpse. Both handlers use their references directly, which
 * is why the content check demands them.
 */
#include "enemies/angrybrain/AngryBrainAnimControl.h"

#include "enemies/angrybrain/AngryBrain.h"
#include "platform/content/TypeRegistry.h"

REGISTER_COMPONENT(AngryBrainAnimControl, "AngryBrainAnimControl");
REGISTER_COMPONENT(AngryBrainAnimTrigger, "AngryBrainAnimTrigger");

void AngryBrainAnimTrigger::Describe(Fields<AngryBrainAnimTrigger>& f) {
  f("baseController", &AngryBrainAnimTrigger::baseController);
  f("animControl", &AngryBrainAnimTrigger::animControl);
  f.Check([](AngryBrainAnimTrigger& t, const ReadContext& cx) {
    RequireSet(cx, {{"baseController", bool(t.baseController)}, {"animControl", bool(t.animControl)}});
  });
  f.Bind("ShotEvent", &AngryBrainAnimTrigger::ShotEvent);
  f.Bind("DeathEvent", &AngryBrainAnimTrigger::DeathEvent);
}

void AngryBrainAnimTrigger::ShotEvent() { baseController->Shot(); }
