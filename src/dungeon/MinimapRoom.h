#pragma once
// One room's mark on the minimap: whether the room is cleared, whether the hero is in it, whether it is
// the exit; and the line of one corridor between two marks.
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/render/LineRenderer.h"

class Door;
class Room;
class Tunnel;

class MinimapRoom : public Component {
 public:
  Ref<Room> room;
  Ref<GameObject> roomClearMark, playerHereMark, exitRoomMark;
  /// The part scaled to the room's size.
  Ref<Transform> view;

  void init(Room& refroom);
  void Start() override { IdentifyMarks(); }
  void OnEnable() override;
  void OnDisable() override;

  void IdentifyMarks();
  bool IsMainRoom() const;
  bool IsExitRoom() const;
  void ActivatePlayerIconMarkInMainRoom();
  void ActivateExitRoomMark();
  void ClearMarks();
  void onRoomClear();
  void onPlayerDoneTunnel(Door* toDoor);

  static void Describe(Fields<MinimapRoom>& f);

 private:
  bool listeningToRoom_ = false;
};

class MinimapRoomConnection : public Component {
 public:
  Ref<LineRenderer> lr;
  Ref<Tunnel> tunnel;

  void init(Tunnel& reftunnel);

  static void Describe(Fields<MinimapRoomConnection>& f) { f("lr", &MinimapRoomConnection::lr); }
};
