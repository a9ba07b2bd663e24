/*
 * Waits for the generator's finished event and then logs one line per room, one per corridor and a
 * summary. Start subscribes, and whichever comes first of the event and the destruction
 * unsubscribes, with subscribed_ recording which is still due. It reads the generator's lists and
 * changes nothing in them.
 */
#include "dungeon/FloorTracer.h"

#include "dungeon/Door.h"
#include "dungeon/LevelGenerator.h"
#include "dungeon/LevelFloor.h"
#include "dungeon/Room.h"
#include "dungeon/Tunnel.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/spline/BezierSpline.h"
#include "progression/LevelConfigMan.h"

REGISTER_COMPONENT(FloorTracer, "FloorTracer");

void FloorTracer::Start() {
  LevelGenerator::finishedGenerationEvent.Add(this, &FloorTracer::onFinished);
  subscribed_ = true;
}

void FloorTracer::OnDestroy() {
  if (subscribed_) LevelGenerator::finishedGenerationEvent.Remove(this, &FloorTracer::onFinished);
}

void FloorTracer::onFinished() {
  // Unsubscribing first makes this a single report, even if a later floor raises the event again.
  LevelGenerator::finishedGenerationEvent.Remove(this, &FloorTracer::onFinished);
  subscribed_ = false;
  const LevelGenerator* gen = LevelGenerator::inst.Get();
  if (!gen) return;
  for (const Ref<Room>& room : gen->rooms) {
    if (!room) continue;
    const Vector3 p = room->transform().position();
    const Vector3 s = room->TemplateSize();
    Log::Info("FloorTracer: room {} {} at {} {} size {} {}", room->Index(), room->gameObject().name, p.x, p.z, s.x, s.z);
  }
  for (const Ref<Tunnel>& t : gen->tunnels) {
    // A corridor without both doors and a spline gets no line of its own, yet the summary still
    // counts it, since that takes the list's size.
    if (!t || !t->door1 || !t->door2 || !t->spline) continue;
    const Vector3 a = t->door1->transform().position(), b = t->door2->transform().position();
    const Vector3 ring = t->spline->GetPoint(1.0f / 3.0f);
    Log::Info("FloorTracer: corridor {} {} doors {} {} {} {} curves {} ring {:.2f} {:.2f}", t->r1 ? t->r1->Index() : -1,
              t->r2 ? t->r2->Index() : -1, a.x, a.z, b.x, b.z, t->spline->CurveCount(), ring.x, ring.z);
  }
  // Without a level manager the floor is logged as 0, and without a floor object the size is zero.
  const int floor = LevelConfigMan::instance ? LevelConfigMan::instance->levelFloor : 0;
  const Vector3 size = gen->currLevelFloor ? gen->currLevelFloor->gridWorldSize : Vector3();
  Log::Info("FloorTracer: floor {} rooms {} corridors {} size {} steps {}", floor, gen->rooms.size(), gen->tunnels.size(),
            size.x, gen->separationSteps);
}
