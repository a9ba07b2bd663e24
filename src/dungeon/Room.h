#pragma once
// One room of a floor, built from its tile template: `init` places the walls, props and enemies its
// tiles name for the run's setting and floor, `activate` switches their colliders on and lays the floor
// and ceiling. Entering, locking, clearing and lighting are the room at play.
#include <string>
#include <vector>

#include "dungeon/RoomTypes.h"
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"

class Animator;
class BoxCollider;
class Door;
class Enemy;
class FadedCeiling;
class Floor;
class LevelScrObj;
class RoomObj;
class Rigidbody;
class Tilemap;
namespace Brimvault::Enemies {
class EnemyNew;
}

class Room : public Component {
 public:
  static inline std::string currRoomName = "room name";
  /// The room lit last.
  static inline Ref<Room> currentRoom;
  /// The room the hero plays in.
  static inline Ref<Room> activeRoom;
  /// A room was entered (the room, whether it was cleared already).
  static inline Event<Room*, bool> OnRoomEntered;

  Event<> roomClearEvent;
  Ref<Tilemap> tilemap;
  Ref<GameObject> gridMap;
  Ref<BoxCollider> collider;
  Ref<Floor> floor;
  Ref<FadedCeiling> ceiling;
  Ref<Animator> anim;
  Ref<Rigidbody> rbody;
  std::vector<Ref<Door>> doors;
  std::vector<Ref<Enemy>> enemies;
  std::vector<Ref<Brimvault::Enemies::EnemyNew>> enemiesNew;
  std::vector<Ref<Enemy>> allEnemies;
  std::vector<Ref<RoomObj>> everyRoomObj;
  int index = 0;
  bool cleared = false;
  bool entered = false;
  Vector3 testCharPos;
  bool hasRoomPos = false;
  /// The size used where a room has no tilemap (a hand-made test room).
  Vector3Int templateSize;
  bool isLit = false;
  /// The running enemy check.
  RoutineHandle enemyTracker;

  Room* Myself() { return this; }
  int Index() const { return index; }
  const Vector3& TestCharPos() const { return testCharPos; }
  bool HasRoomPos() const { return hasRoomPos; }
  /// Tilemap width, 0, tilemap depth, in cells.
  Vector3 TemplateSize() const;
  /// The side of the room's box, as a vector (side, side, side).
  Vector3 Size() const;

  /// Builds the room from its template so that its cells centre on roomCenterPos.
  void init(const Vector3& roomCenterPos, int roomIndex, const LevelScrObj& levelConfig, int levelFloorIndex);
  /// Switches the placed objects' colliders on and lays the floor and ceiling.
  void activate();
  /// The facing of the spawner tile in that cell, or none.
  WallFace GetNearFacingDir(const Vector3Int& cell) const;
  /// Ends the room's separation: the body goes, the box goes off and what it holds shows again.
  void stopPhysicsSim();

  /// The hero comes near: the room shows and fades in, and is the room played in.
  void lightUp();
  /// The hero left: the room fades out and switches itself off at the end.
  void lightDown();
  /// Locks the room while it holds living enemies and starts the check; a cleared room only opens.
  void enterRoom();
  /// The enemy check ends at its next step; an uncleared room is entered afresh next time.
  void exitRoom();
  bool IsClear() const { return cleared; }
  void AddDoor(Door* door);
  const std::vector<Ref<Door>>& getDoors() const { return doors; }
  void openRoom();
  void closeRoom();
  /// Restarts the enemy check (its first step now) and gives one living enemy the ammunition drop.
  void resetRoom();
  /// Puts the ammunition drop on the object.
  void AddCollectableSpawner(GameObject& obj);
  /// The check's test: every regular enemy and boss of the room is dead or gone.
  bool AllEnemiesGone() const;

  // The room's body while the floor's rooms are pushed apart.
  /// Switches the box on, gives the room a body that moves on the ground only and hides what it holds.
  void startPhysicsSim();
  /// Snaps the resting room to whole units.
  void makePhysicsSimStep();
  bool isPhysicsSleeping() const;
  /// The light-down end: the room goes dark and off.
  void onDoneLightingDown();

  static void Describe(Fields<Room>& f);

 private:
  /// Once a second while entered and not cleared: clears the room when every enemy is dead or gone.
  Routine trackEnemies();
};
