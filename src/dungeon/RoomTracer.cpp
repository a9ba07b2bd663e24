/*
 * Watches rooms, doors and the hero's lives and logs what changes. Entering, clearing and deaths
 * arrive as events: the static room event leads to onRoomEntered, which hooks the room and its
 * enemies the first time it sees them. Doors and lives are polled in LateUpdate against the values
 * logged last, so a steady state prints nothing.
 */
#include "dungeon/RoomTracer.h"

#include <algorithm>

#include "core/hero/Control.h"
#include "dungeon/Door.h"
#include "dungeon/Room.h"
#include "enemies/Enemy.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

REGISTER_COMPONENT(RoomTracer, "RoomTracer");

void RoomTracer::OnEnable() { Room::OnRoomEntered.Add(this, &RoomTracer::onRoomEntered); }

void RoomTracer::OnDisable() { Room::OnRoomEntered.Remove(this, &RoomTracer::onRoomEntered); }

void RoomTracer::onRoomEntered(Room* room, bool cleared) {
  const Vector3 hero = Control::instance ? Control::instance->transform().position() : Vector3();
  Log::Info("RoomTracer: {} entered at {:.2f} s, cleared {}, hero at {:.2f} {:.2f} {:.2f}", room->gameObject().name,
            Time::time(), cleared, hero.x, hero.y, hero.z);
  // A room can be entered more than once. Without this test each entry would add another set of
  // handlers, and one clearing would be logged several times.
  const bool known = std::any_of(watched_.begin(), watched_.end(), [&](const Ref<Room>& r) { return r.Get() == room; });
  if (known) return;
  watched_.emplace_back(room);
  // The handler holds a Ref and tests it, so it does not rely on a raw room pointer when the event
  // comes.
  Ref<Room> ref = room;
  room->roomClearEvent.Add(this, [ref] {
    if (ref) Log::Info("RoomTracer: {} cleared at {:.2f} s", ref->gameObject().name, Time::time());
  });
  // Enemies are hooked on the first entry only, so the ones traced are those in the list at that
  // moment.
  for (const Ref<Enemy>& enemy : room->enemies) {
    if (!enemy) continue;
    enemy->OnDeath.Add(this, [](Enemy* dead) { Log::Info("RoomTracer: {} died at {:.2f} s", dead->gameObject().name, Time::time()); });
  }
}

void RoomTracer::LateUpdate() {
  if (Control::instance && Control::lifes != livesShown_) {
    // The first reading is stored silently: going from -1 to 3 logs nothing, then 3 to 2 logs a
    // loss.
    if (livesShown_ >= 0) {
      Log::Info("RoomTracer: hero lives {} -> {} at {:.2f} s", livesShown_, Control::lifes, Time::time());
    }
    livesShown_ = Control::lifes;
  }
  Room* room = Room::activeRoom.Get();
  if (room != shown_.Get()) {
    shown_ = room;
    // Forgetting the door state makes the new room's doors count as a change, even if they stand
    // as the last room's did.
    doorsShown_ = -1;
  }
  if (!room || room->doors.empty()) return;
  const bool closed = std::all_of(room->doors.begin(), room->doors.end(), [](const Ref<Door>& d) { return d && d->isClosed; });
  const bool open = std::none_of(room->doors.begin(), room->doors.end(), [](const Ref<Door>& d) { return d && d->isClosed; });
  // Doors partly open and partly closed give -1, which is neither logged nor stored. Two closed
  // doors give 1; if one opens nothing is printed, and when the second opens the state becomes 0
  // and is logged.
  const int state = closed ? 1 : open ? 0 : -1;
  if (state < 0 || state == doorsShown_) return;
  doorsShown_ = state;
  Log::Info("RoomTracer: {} doors {}", room->gameObject().name, closed ? "closed" : "open");
}

void RoomTracer::OnApplicationQuit() {
  Room* room = Room::activeRoom.Get();
  const Camera* camera = Camera::main();
  if (!room || !camera) return;
  for (const Ref<Door>& door : room->doors) {
    if (!door || !door->gateIndicator) continue;
    const Vector3 p = camera->WorldToScreenPoint(door->gateIndicator->transform().position());
    Log::Info("RoomTracer: {} light of {} at screen {:.0f} {:.0f}", room->gameObject().name, door->gameObject().name, p.x, p.y);
  }
}
