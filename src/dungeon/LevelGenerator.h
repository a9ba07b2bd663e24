#pragma once
// The floor generator of the level scene: it places the start room, the exit room and rooms drawn from
// the level's templates on a disc, pushes them apart by stepping the physics by hand, links them by the
// spanning tree of their positions with a corridor per edge and a door cut at each end, switches every
// room off and raises `finishedGenerationEvent`.
#include <vector>

#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/SingleInstance.h"
#include "platform/math/Vector3.h"
#include "platform/physics/LayerMask.h"

class Collider;
class Door;
class LevelFloor;
class LevelScrObj;
class Room;
class RoomObj;
class Tunnel;

class LevelGenerator : public Component {
 public:
  /// The separation gives up (with a logged error) after this many physics steps.
  static constexpr int kMaxSeparationSteps = 3000;

  static inline SingleInstance<LevelGenerator, InstancePolicy::NewestWins> inst;
  static inline Event<> finishedGenerationEvent;
  /// The rooms are placed and apart (floor size, rooms), before any corridor exists.
  Event<Vector3, const std::vector<Ref<Room>>&> roomsReadyEvent;
  /// A corridor was made with its two rooms, before its doors are cut.
  Event<Tunnel*> createdTunnelEvent;

  LayerMask swapWallForTileMask;
  LayerMask doorClearMask;
  Ref<LevelFloor> levelFloorInst;
  std::vector<Ref<Room>> smallRoomsInsts, mediumRoomsInsts, bigRoomsInsts, bossRooms;
  Ref<Tunnel> tunnelInst;
  Ref<LevelFloor> currLevelFloor;
  std::vector<Ref<Room>> rooms;
  std::vector<Ref<Tunnel>> tunnels;
  Ref<Room> mainRoomInst, exitRoomInst;
  std::vector<Ref<RoomObj>> roomObjInstances;
  LevelScrObj* levelConfig = nullptr;
  int levelFloorIndex = 0;
  /// Physics steps the last separation took.
  int separationSteps = 0;

  void Awake() override { inst.Claim(*this); }
  void OnDestroy() override;

  /// Builds the floor of the level manager's current setting and floor.
  void load();
  void generate(LevelScrObj& config);
  Room* createRoom(const Room& roomInst, const Vector3& position, int index);
  Room* getRoomByIndex(int index) const;
  /// A whole-numbered ground point on a disc of that radius (draws a, u1, u2).
  static Vector3 getRandomPointInCircle(float radius);
  /// The point for the draws a (angle), u1 and u2 (radius, folded into a triangular spread).
  static Vector3 getRandomPointInCircle(float radius, float a, float u1, float u2);
  /// The side of the square floor around the origin that takes in every room box: (side, 0, side).
  static Vector3 FloorSize(const std::vector<std::pair<Vector3, Vector3>>& positionsAndSizes);

  // Door cutting.
  /// Cuts a door at each end and lays the corridor; false (nothing laid) when a door cannot be cut.
  bool digTunnel(Tunnel& tunnel, Room& r1, Room& r2);
  Door* findAndMakeDoor(const Vector3& p1, const Vector3& p2);
  bool IsWorldPointInsideRoom(const Vector3& worldPosition) const;
  Door* CreateDoor(RoomObj& isWall, const RoomObj& doorTileInst);
  void clearSpaceInFrontOfDoor(Door* door);
  static RoomObj* GetRoomObject(Collider& collider);
  static RoomObj* TryToFindRoomObj(Collider& collider);
  static RoomObj* ExcludeCornerWall(RoomObj* obj);
  static RoomObj* ExcludeDoor(RoomObj* obj);

  static void Describe(Fields<LevelGenerator>& f);

 private:
  Routine generateProcess(int floorIndex);
  Routine simulatePhysics();
  /// Why the floor cannot be built from this content, or "" when it can.
  std::string ContentFault(const LevelScrObj& config, int floorIndex, bool bossFloor) const;
  const RoomObj* DoorTemplate() const;
  /// Makes and lays one corridor between the rooms; none when its doors cannot be cut.
  Tunnel* MakeTunnel(Room& r1, Room& r2, bool announce);
  /// The door for a hit on a placed object, cutting one where the piece allows it.
  Door* DoorAtHit(RoomObj* obj, const Vector3& origin, const Vector3& aim);
  bool separating_ = false;
};
