#pragma once
// A door cut into a room's wall where a corridor leaves. It takes the replaced wall piece's facing,
// shows the door model of the run's setting and is open from its creation. Closing, the doorway blocker
// and starting the corridor passage are the door at play.
#include <memory>

#include "dungeon/RoomTypes.h"
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "platform/render/Material.h"
#include "progression/LevelSetting.h"

class Animator;
class AudioClip;
class Collider;
class GateIndicator;
class Room;
class RoomObj;
class Tunnel;

class Door : public Component {
 public:
  /// Its bounds size the box cleared in front of the door.
  Ref<Collider> clearArea;
  Ref<RoomObj> roomObjComponent;
  /// The room the door belongs to.
  Ref<Room> OwnerRoom;
  /// The facing of the wall piece the door replaced: it points into the room.
  Vector3 Normal{0, 0, 1};
  Ref<Tunnel> tunnel;
  bool isClosed = false;
  /// Blocks the doorway while the door is not fully open.
  Ref<Collider> entryCol;
  Ref<Animator> labDoor, libraryDoor, sewerageDoor, cyberDoor;
  std::shared_ptr<const AudioClip> openSFX, closeSFX;
  Ref<GateIndicator> gateIndicator;
  Ref<Animator> activeDoor;

  void Awake() override;
  /// Takes its place in the wall: the facing, the setting's model, open, and listed in its room.
  void init(RoomObj* roomObj, WallFace faceDir, LevelSetting setting);
  void open();
  void setTunnel(Tunnel* t);
  /// The door at the corridor's other end, or none.
  Door* getOtherDoor();

  static void Describe(Fields<Door>& f);
};

/// The light over a door: red while it is closed, green while open, by the texture offset of its
/// two-colour material.
class GateIndicator : public Component {
 public:
  static constexpr float RED_INDICATOR_OFFSET_X = 0.0f;
  static constexpr float GREEN_INDICATOR_OFFSET_X = 1.0f;

  std::shared_ptr<Material> gateIndicatorMaterial;

  void OpenDoor() { SetIndicatorDoorOpened(true); }
  void CloseDoor() { SetIndicatorDoorOpened(false); }
  void SetIndicatorDoorOpened(bool isOpened);

  static void Describe(Fields<GateIndicator>& f) { f("gateIndicatorMaterial", &GateIndicator::gateIndicatorMaterial); }
};
