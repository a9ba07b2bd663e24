/*
 * Keeps one room's marks in step with play and draws corridor lines. init() ties a mark to its
 * room and must come before IdentifyMarks(), which looks at that room to tell start and exit
 * apart. Afterwards the room's clear event and the hero's tunnel exits switch the marks.
 */
#include "dungeon/MinimapRoom.h"

#include "core/exits/ExitRoom.h"
#include "core/hero/Control.h"
#include "dungeon/Door.h"
#include "dungeon/MainRoom.h"
#include "dungeon/Minimap.h"
#include "dungeon/Room.h"
#include "dungeon/Tunnel.h"
#include "platform/content/TypeRegistry.h"

REGISTER_COMPONENT(MinimapRoom, "MinimapRoom");
REGISTER_COMPONENT(MinimapRoomConnection, "MinimapRoomConnection");

void MinimapRoom::Describe(Fields<MinimapRoom>& f) {
  f("roomClearMark", &MinimapRoom::roomClearMark);
  f("playerHereMark", &MinimapRoom::playerHereMark);
  f("exitRoomMark", &MinimapRoom::exitRoomMark);
  f("view", &MinimapRoom::view);
}

namespace {
void SetOn(const Ref<GameObject>& mark, bool on) {
  if (GameObject* go = mark.Get()) go->SetActive(on);
}
// A biggest size of zero gives full scale instead of a division by zero.
float ShareOf(float size, float biggest) { return biggest > 0 ? size / biggest : 1; }
}  // namespace

void MinimapRoom::init(Room& refroom) {
  ClearMarks();
  room = &refroom;
  const Vector3 biggest = Minimap::inst ? Minimap::inst->BiggestRoomSize() : refroom.Size();
  const Vector3 size = refroom.Size();
  // Room sizes become shares of the biggest: a room box of 20 beside a biggest of 40 is drawn at
  // scale 0.5. Height stays at 1.
  if (Transform* v = view.Get()) v->SetLocalScale({ShareOf(size.x, biggest.x), 1, ShareOf(size.z, biggest.z)});
  // The flag keeps a repeated init() from adding the handler twice; onRoomClear() removes the
  // handler and lowers the flag.
  if (!listeningToRoom_) {
    refroom.roomClearEvent.Add(this, &MinimapRoom::onRoomClear);
    listeningToRoom_ = true;
  }
}

void MinimapRoom::OnEnable() { Control::OnPlayerTunnelExit.Add(this, &MinimapRoom::onPlayerDoneTunnel); }

void MinimapRoom::OnDisable() { Control::OnPlayerTunnelExit.Remove(this, &MinimapRoom::onPlayerDoneTunnel); }

bool MinimapRoom::IsMainRoom() const { return room && room->GetComponent<MainRoom>(); }

// The true extends the search to inactive children, so an exit that is switched off is still
// found.
bool MinimapRoom::IsExitRoom() const { return room && room->GetComponentInChildren<ExitRoom>(true); }

void MinimapRoom::IdentifyMarks() {
  if (IsMainRoom()) {
    ActivatePlayerIconMarkInMainRoom();
  } else if (IsExitRoom()) {
    ClearMarks();
    ActivateExitRoomMark();
  }
}

void MinimapRoom::ActivatePlayerIconMarkInMainRoom() { SetOn(playerHereMark, true); }

void MinimapRoom::ActivateExitRoomMark() { SetOn(exitRoomMark, true); }

void MinimapRoom::ClearMarks() {
  SetOn(roomClearMark, false);
  SetOn(playerHereMark, false);
  SetOn(exitRoomMark, false);
}

void MinimapRoom::onRoomClear() {
  if (Room* r = room.Get()) r->roomClearEvent.Remove(this, &MinimapRoom::onRoomClear);
  listeningToRoom_ = false;
  SetOn(roomClearMark, true);
}

void MinimapRoom::onPlayerDoneTunnel(Door* toDoor) {
  const Room* arrival = toDoor ? toDoor->OwnerRoom.Get() : nullptr;
  // Each enabled mark hears of every tunnel exit, so the mark of the room just left turns itself
  // off while the arrival room's turns on. A null door turns it off too.
  SetOn(playerHereMark, arrival && arrival == room.Get());
}

void MinimapRoomConnection::init(Tunnel& reftunnel) {
  tunnel = &reftunnel;
  const Minimap* map = Minimap::inst.Get();
  // Without a map there is no mapping for the ends, and without a line renderer nothing to draw;
  // the tunnel is remembered either way.
  if (!map || !lr) return;
  lr->SetPositionCount(2);
  if (const Room* a = reftunnel.r1.Get()) lr->SetPosition(0, map->worldPosToMinimap(a->transform().position()));
  if (const Room* b = reftunnel.r2.Get()) lr->SetPosition(1, map->worldPosToMinimap(b->transform().position()));
}
