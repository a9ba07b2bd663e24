#pragma once
// A door cut into a room's wall where a corridor leaves. It takes the replaced wall piece's facing,
// shows the door model of the run's setting and is open from its creation. It closes while its room holds
// living enemies; its doorway blocker stands from the start of closing to the end of opening; the hero
// touching it while it is open starts the corridor passage.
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
class Control;
class GateIndicator;
class PlayerContact;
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
  /// The sensor in the doorway.
  Ref<PlayerContact> plContacter;
  bool isClosed = false;
  /// Blocks the doorway while the door is not fully open.
  Ref<Collider> entryCol;
  Ref<Animator> labDoor, libraryDoor, sewerageDoor, cyberDoor;
  std::shared_ptr<const AudioClip> openSFX, closeSFX;
  Ref<GateIndicator> gateIndicator;
  Ref<Animator> activeDoor;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  /// Takes its place in the wall: the facing, the setting's model, open, and listed in its room.
  void init(RoomObj* roomObj, WallFace faceDir, LevelSetting setting);
  void open();
  void close();
  /// The model's opening has ended: the doorway is free.
  void finishedOpening();
  /// The model starts closing: the doorway is blocked.
  void startedClosing();
  /// The hero touched the doorway: through the corridor, unless closed or already in one.
  void onContactPlayer(Control* hero);
  void setTunnel(Tunnel* t);
  /// The door at the corridor's other end, or none.
  Door* getOtherDoor();

  static void Describe(Fields<Door>& f);
};

/// The light over a door: red while it is closed, green while open, by the texture offset of its
/// two-colour material. Without an authored material it takes its own renderer's, so each door shows
/// its own state.
class GateIndicator : public Component {
 public:
  static constexpr float RED_INDICATOR_OFFSET_X = 0.0f;
  static constexpr float GREEN_INDICATOR_OFFSET_X = 1.0f;

  std::shared_ptr<Material> gateIndicatorMaterial;

  void Awake() override;

  void OpenDoor() { SetIndicatorDoorOpened(true); }
  void CloseDoor() { SetIndicatorDoorOpened(false); }
  void SetIndicatorDoorOpened(bool isOpened);

  static void Describe(Fields<GateIndicator>& f) { f("gateIndicatorMaterial", &GateIndicator::gateIndicatorMaterial); }
};

/// On a door model: hands the model's animation events to its door.
class DoorAnimationReceiver : public Component {
 public:
  Ref<Door> myDoor;

  void finishedOpening();
  void startedClosing();

  static void Describe(Fields<DoorAnimationReceiver>& f);
};
