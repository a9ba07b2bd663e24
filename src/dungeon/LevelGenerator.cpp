/*
 * Builds a floor as a routine: load finds the level's config, generate starts generateProcess, and
 * that creates the rooms near the origin, lets physics push them apart, joins them by a room tree
 * and cuts a door at both ends of each corridor. The steps share rooms, tunnels, levelConfig and
 * currLevelFloor, and each relies on the one before: the tree needs resting positions, and the
 * door casts need activated rooms. Random draws happen in a fixed order, so one seed repeats one
 * floor. Listeners follow along through the events for ready rooms, created corridors and the
 * finished floor.
 */
#include "dungeon/LevelGenerator.h"

#include <algorithm>
#include <cmath>

#include "dungeon/Door.h"
#include "dungeon/LevelFloor.h"
#include "dungeon/Room.h"
#include "dungeon/RoomGraph.h"
#include "dungeon/RoomObj.h"
#include "dungeon/Tunnel.h"
#include "dungeon/Wall.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/StaticResets.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMaskField.h"
#include "platform/physics/Physics.h"
#include "platform/services/Random.h"
#include "progression/LevelConfigMan.h"

REGISTER_COMPONENT(LevelGenerator, "LevelGenerator");

// The event is static and outlives any one generator, so its subscribers have to be cleared
// separately.
RESET_STATICS(LevelGenerator) { LevelGenerator::finishedGenerationEvent.Clear(); }

namespace {

constexpr float kRayHeight = 0.5f;
constexpr float kCornerBand = 2.4f;
constexpr float kFirstCast = 100;

// Zero counts as positive, so a step built from this sign has a direction even at the middle of a
// wall.
float SignOf(float v) { return v < 0 ? -1.0f : 1.0f; }

bool IsWallPiece(const RoomObj* obj) {
  return obj && (obj->type == RoomObjType::wall || obj->type == RoomObjType::cornerwall);
}

/// A placed piece's facing; a piece without a Wall faces forward.
WallFace FacingOf(const RoomObj& obj) {
  const auto* wall = dynamic_cast<const Wall*>(&obj);
  return wall ? wall->FaceDir() : WallFace::forward;
}

/// Switches a piece's colliders off now, so that casts later in this frame pass where it stood.
void RetireColliders(RoomObj& obj) {
  for (const Ref<Collider>& c : obj.cols) {
    if (c) c->SetEnabled(false);
  }
  for (Collider* c : obj.gameObject().GetComponentsInChildren<Collider>(true)) c->SetEnabled(false);
}

struct BandTest {
  bool inBand = false;
  float a = 0;                  // position along the wall from its middle
  Vector3 along{1, 0, 0};       // the wall's direction
  float wallLength = 0;         // in cells
};

// Tells whether a piece lies too near the end of its wall for a door. Walls facing forward or back
// run along x, the others along z. On a wall 10 long the half length is 5: a piece at 4 is 1 from
// the end and in the band, a piece at 2 is 3 away and outside it. A piece without a room is
// measured against a zero size.
BandTest CornerBand(const RoomObj& piece) {
  BandTest out;
  const Room* room = piece.OwnerRoom();
  const Vector3 size = room ? room->TemplateSize() : Vector3();
  const Vector3 local = piece.transform().localPosition();
  float h = 0;
  switch (FacingOf(piece)) {
    case WallFace::forward:
    case WallFace::back:
      out.a = local.x, h = size.x / 2, out.along = {1, 0, 0}, out.wallLength = size.x;
      break;
    case WallFace::left:
    case WallFace::right:
      out.a = local.z, h = size.z / 2, out.along = {0, 0, 1}, out.wallLength = size.z;
      break;
    case WallFace::none:
      Log::Info("ERROR! what the face dir: none");
      out.a = 0, out.along = {0, 0, 1}, out.wallLength = size.z;
      // Without a facing there is no wall direction to measure, so the piece counts as unfit and
      // the search moves on along z.
      out.inBand = true;
      return out;
  }
  out.inBand = std::fabs(std::fabs(out.a) - h) < kCornerBand;
  return out;
}

}  // namespace

void LevelGenerator::OnDestroy() {
  // Leaving the scene in the middle of the separation must not leave the physics stopped.
  if (separating_) Physics::autoSimulation = true;
  separating_ = false;
}

void LevelGenerator::load() {
  if (!LevelConfigMan::instance) {
    Log::Error("LevelGenerator: no level manager to build a floor for");
    return;
  }
  // Setup problems arrive as exceptions and end as a log line, so the caller of load has nothing
  // to catch.
  try {
    generate(LevelConfigMan::instance->GetConfigBySetting(LevelConfigMan::instance->GetCurrentSetting()));
  } catch (const std::exception& e) {
    Log::Error("LevelGenerator: {}", e.what());
  }
}

void LevelGenerator::generate(LevelScrObj& config) {
  // The routine and createRoom use this pointer later, so the config must outlive the generation.
  levelConfig = &config;
  config.SetupSetting();
  // Floors count from 1 and the lists from 0: floor 1 gives index 0. The boss floor -1 gives -2,
  // which is not used to look into the floor lists.
  StartRoutine("generateProcess", generateProcess(LevelConfigMan::instance->levelFloor - 1));
}

Room* LevelGenerator::createRoom(const Room& roomInst, const Vector3& position, int index) {
  Room* room = Instantiate(roomInst, Vector3::zero(), Quaternion::identity());
  // init gives the room its real position; the copy is first made at the origin.
  room->init(position, index, *levelConfig, levelFloorIndex);
  return room;
}

Room* LevelGenerator::getRoomByIndex(int index) const {
  for (const Ref<Room>& room : rooms) {
    if (room && room->Index() == index) return room.Get();
  }
  return nullptr;
}

Vector3 LevelGenerator::getRandomPointInCircle(float radius) {
  // Three separate statements fix the order of the draws. As call arguments their order would be
  // up to the compiler, and one seed could give different floors.
  const float a = Random::value();
  const float u1 = Random::value();
  const float u2 = Random::value();
  return getRandomPointInCircle(radius, a, u1, u2);
}

Vector3 LevelGenerator::getRandomPointInCircle(float radius, float a, float u1, float u2) {
  const float angle = 6.2831855f * a;
  // Folding the sum of two even draws at 1 makes larger radii likelier in proportion, which
  // spreads the points evenly over the disc. With radius 10, a = 0, u1 = 0.9 and u2 = 0.7 the sum
  // 1.6 folds to 0.4, giving the point (4, 0, 0).
  float r = u1 + u2;
  if (r > 1) r = 2 - r;
  r *= radius;
  return {static_cast<float>(Mathf::RoundToInt(r * std::cos(angle))), 0,
          static_cast<float>(Mathf::RoundToInt(r * std::sin(angle)))};
}

// Takes each room's position plus its full size, away from the origin, and makes a square from the
// farthest of these corners. A room at x 10, z -4 with size 6 by 8 gives the corner 16, -12 and so
// a side of 32. An empty list gives a zero size.
Vector3 LevelGenerator::FloorSize(const std::vector<std::pair<Vector3, Vector3>>& positionsAndSizes) {
  Vector3 longest;
  for (const auto& [p, s] : positionsAndSizes) {
    const Vector3 corner{p.x + s.x * SignOf(p.x), p.y, p.z + s.z * SignOf(p.z)};
    if (corner.magnitude() > longest.magnitude()) longest = corner;
  }
  const float side = std::max(2 * std::fabs(longest.x), 2 * std::fabs(longest.z));
  return {side, 0, side};
}

const RoomObj* LevelGenerator::DoorTemplate() const {
  const RoomObj* found = nullptr;
  for (const Ref<RoomObj>& obj : roomObjInstances) {
    // With several door pieces in the list the last one wins.
    if (obj && obj->type == RoomObjType::door) found = obj.Get();
  }
  return found;
}

// Returns the first fault as text, or an empty string when the floor can be built. It runs before
// anything is instantiated, so a fault found here leaves no half-built floor behind.
std::string LevelGenerator::ContentFault(const LevelScrObj& config, int floorIndex, bool bossFloor) const {
  if (!levelFloorInst) return "no floor template (levelFloorInst)";
  if (!mainRoomInst) return "Room is NULL: 0";
  if (!exitRoomInst) return "Room is NULL: 1";
  if (!tunnelInst) return "no corridor template (tunnelInst)";
  if (!DoorTemplate()) return "no door among roomObjInstances";
  if (bossFloor) {
    if (bossRooms.empty()) return "no boss room templates (bossRooms)";
  } else {
    const auto& floors = LevelConfigMan::grindMode ? config.floorsForInfinityMode : config.levelFloors;
    // This range check has to come before the room amount is read from the list.
    if (floorIndex < 0 || floorIndex >= static_cast<int>(floors.size())) {
      return fmt::format("level {} has no floor {}", config.name, floorIndex + 1);
    }
    const int amount = floors[static_cast<std::size_t>(floorIndex)].roomsAmount;
    if (amount < 1) return fmt::format("floor {} of level {} asks for {} rooms; it needs at least 1", floorIndex + 1, config.name, amount);
  }
  // The first value of each pair is true when the list is not needed, so an empty list of a
  // switched-off size is no fault. A boss floor needs bossRooms alone.
  const std::pair<bool, const std::vector<Ref<Room>>*> lists[] = {
      {bossFloor || !config.smallRooms, &smallRoomsInsts}, {bossFloor || !config.mediumRooms, &mediumRoomsInsts},
      {bossFloor || !config.bigRooms, &bigRoomsInsts}, {!bossFloor, &bossRooms}};
  for (const auto& [unused, list] : lists) {
    if (unused) continue;
    if (list->empty()) return "an enabled room size has no templates";
    for (const Ref<Room>& r : *list) {
      if (!r) return "Room is NULL: a template of the room lists is missing";
    }
  }
  return "";
}

Routine LevelGenerator::generateProcess(int floorIndex) {
  LevelConfigMan& man = *LevelConfigMan::instance;
  // In grind mode the index passed in is replaced by a random one, which then selects from
  // floorsForInfinityMode.
  if (LevelConfigMan::grindMode) floorIndex = man.GetGameLevelCurrent().GetRandomFloorInfinityIndex();
  levelFloorIndex = floorIndex;
  const bool bossFloor = man.levelFloor < 0;
  LevelScrObj& config = *levelConfig;
  const bool anySize = config.smallRooms || config.mediumRooms || config.bigRooms;
  if (const std::string fault = ContentFault(config, floorIndex, bossFloor); !fault.empty()) {
    Log::Error("LevelGenerator: cannot build floor {} of {}: {}", man.levelFloor, config.name, fault);
    co_return;
  }

  currLevelFloor = Instantiate(*levelFloorInst, Vector3::zero(), Quaternion::identity());
  rooms.clear();
  tunnels.clear();
  // The start room takes index 0 and the exit room index 1; the rooms drawn below count on from 2.
  rooms.emplace_back(createRoom(*mainRoomInst, Vector3::zero(), 0));
  rooms.emplace_back(createRoom(*exitRoomInst, Vector3::zero(), 1));
  if (!anySize) {
    Log::Error("there is no possible room sizes. quit and check your config properly");
    co_return;
  }

  std::vector<const Room*> candidates;
  // A boss floor has three rooms: start, exit and one boss room. Otherwise the two fixed rooms are
  // added to the configured amount, so 5 gives a total of 7 and indices 2 to 6.
  int total = 3;
  if (bossFloor) {
    for (const Ref<Room>& r : bossRooms) candidates.push_back(r.Get());
  } else {
    for (const auto& [flag, list] : {std::pair{config.smallRooms, &smallRoomsInsts}, {config.mediumRooms, &mediumRoomsInsts},
                                     {config.bigRooms, &bigRoomsInsts}}) {
      if (!flag) continue;
      for (const Ref<Room>& r : *list) candidates.push_back(r.Get());
    }
    const auto& floors = LevelConfigMan::grindMode ? config.floorsForInfinityMode : config.levelFloors;
    total = floors[static_cast<std::size_t>(floorIndex)].roomsAmount + 2;
  }
  for (int index = 2; index < total; ++index) {
    // The point is drawn before the template; swapping the two would change the floor a seed
    // gives.
    const Vector3 point = getRandomPointInCircle(10);
    const Room* chosen = candidates[static_cast<std::size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
    rooms.emplace_back(createRoom(*chosen, point, index));
  }

  // Room positions are final after this wait, and everything below measures from them.
  co_await simulatePhysics();

  std::vector<std::pair<Vector3, Vector3>> boxes;
  for (const Ref<Room>& room : rooms) boxes.emplace_back(room->transform().position(), room->Size());
  const Vector3 floorSize = FloorSize(boxes);
  currLevelFloor->init(Vector3::zero(), floorSize);
  for (const Ref<Room>& room : rooms) currLevelFloor->addRoom(room.Get());
  roomsReadyEvent.Raise(floorSize, rooms);
  for (const Ref<Room>& room : rooms) room->activate();

  std::vector<Delaunay::Site> sites;
  // The site carries the room's index, which comes back as u and v of the tree's edges and is
  // looked up by getRoomByIndex.
  for (const Ref<Room>& room : rooms) sites.push_back({room->transform().position(), room->Index()});
  const RoomTree tree = BuildRoomTree(sites);

  struct Planned {
    Ref<Tunnel> tunnel;
    Ref<Room> r1, r2;
  };
  std::vector<Planned> planned;
  // Every planned corridor is created and announced before the first door is cut, so a listener
  // can also hear of one that is dropped later.
  for (const KruskalStuff::Edge& edge : tree.edges) {
    Tunnel* tunnel = Instantiate(*tunnelInst, Vector3::zero(), Quaternion::identity());
    tunnel->r1 = getRoomByIndex(edge.u);
    tunnel->r2 = getRoomByIndex(edge.v);
    planned.push_back({tunnel, tunnel->r1, tunnel->r2});
    tunnels.emplace_back(tunnel);
    createdTunnelEvent.Raise(tunnel);
  }

  // Rooms joined so far, to rejoin the parts when a corridor's doors cannot be cut.
  std::vector<int> part(rooms.size());
  for (std::size_t i = 0; i < part.size(); ++i) part[i] = static_cast<int>(i);
  // Follows the links to the root of a part; two rooms are connected when their roots are equal.
  auto find = [&](int i) {
    while (part[static_cast<std::size_t>(i)] != i) i = part[static_cast<std::size_t>(i)];
    return i;
  };
  // The part table goes by position in the rooms list, not by the room's own index, hence this
  // lookup.
  auto slot = [&](const Room& r) {
    for (std::size_t i = 0; i < rooms.size(); ++i) {
      if (rooms[i].Get() == &r) return static_cast<int>(i);
    }
    return 0;
  };
  bool dropped = false;
  for (const Planned& p : planned) {
    if (p.tunnel && p.r1 && p.r2 && digTunnel(*p.tunnel, *p.r1, *p.r2)) {
      // Parts merge only after both doors are cut, so the table reflects corridors that really
      // exist.
      part[static_cast<std::size_t>(find(slot(*p.r1)))] = find(slot(*p.r2));
      continue;
    }
    Log::Error("LevelGenerator: no doors for the corridor between rooms {} and {}; it is dropped",
               p.r1 ? p.r1->Index() : -1, p.r2 ? p.r2->Index() : -1);
    std::erase_if(tunnels, [&](const Ref<Tunnel>& t) { return t == p.tunnel; });
    if (p.tunnel) Destroy(&p.tunnel->gameObject());
    dropped = true;
  }
  if (dropped) {
    // The lightest pairs of rooms that still lie in different parts rejoin them.
    struct Pair {
      float weight;
      int a, b;
    };
    std::vector<Pair> pairs;
    for (std::size_t i = 0; i < rooms.size(); ++i) {
      for (std::size_t j = i + 1; j < rooms.size(); ++j) {
        pairs.push_back({(rooms[i]->transform().position() - rooms[j]->transform().position()).magnitude(),
                         static_cast<int>(i), static_cast<int>(j)});
      }
    }
    // A stable sort keeps pairs of equal distance in list order, so the choice is the same on each
    // run.
    std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) { return x.weight < y.weight; });
    for (const Pair& pair : pairs) {
      // Joined parts need no second corridor. When a pair fails, its parts stay separate and a
      // later, longer pair may still join them.
      if (find(pair.a) == find(pair.b)) continue;
      Room& r1 = *rooms[static_cast<std::size_t>(pair.a)];
      Room& r2 = *rooms[static_cast<std::size_t>(pair.b)];
      if (MakeTunnel(r1, r2, true)) part[static_cast<std::size_t>(find(pair.a))] = find(pair.b);
    }
  }

  for (const Ref<Room>& room : rooms) room->onDoneLightingDown();
  // Raised last, when doors and corridors are in place: LevelFloor starts its tracking from here,
  // and FloorViewer switches the rooms on.
  finishedGenerationEvent.Raise();
}

// Creates and digs one corridor. It enters the tunnels list only on success; on failure the object
// is destroyed and the result is null, though an announcement has already gone out.
Tunnel* LevelGenerator::MakeTunnel(Room& r1, Room& r2, bool announce) {
  Tunnel* tunnel = Instantiate(*tunnelInst, Vector3::zero(), Quaternion::identity());
  tunnel->r1 = &r1;
  tunnel->r2 = &r2;
  if (announce) createdTunnelEvent.Raise(tunnel);
  if (!digTunnel(*tunnel, r1, r2)) {
    Destroy(&tunnel->gameObject());
    return nullptr;
  }
  tunnels.emplace_back(tunnel);
  return tunnel;
}

Routine LevelGenerator::simulatePhysics() {
  // With automatic simulation off, the bodies advance only through the Simulate call below, which
  // makes the steps countable.
  Physics::autoSimulation = false;
  separating_ = true;
  for (const Ref<Room>& room : rooms) room->startPhysicsSim();
  for (separationSteps = 1;; ++separationSteps) {
    Physics::Simulate(Time::fixedDeltaTime());
    bool allAsleep = true;
    for (const Ref<Room>& room : rooms) {
      if (!room->isPhysicsSleeping()) {
        allAsleep = false;
        break;
      }
      room->makePhysicsSimStep();
    }
    // Gives control back once per step, so the game keeps running while the rooms drift apart. The
    // tests for the end come after this wait.
    co_await NextPhysicsStep{};
    if (allAsleep) break;
    if (separationSteps >= kMaxSeparationSteps) {
      Log::Error("LevelGenerator: the rooms are still moving after {} separation steps; the floor is laid as they stand",
                 separationSteps);
      break;
    }
  }
  // The rooms leave the simulation before automatic stepping returns, so they are not pushed any
  // further.
  for (const Ref<Room>& room : rooms) room->stopPhysicsSim();
  Physics::autoSimulation = true;
  separating_ = false;
}

// ---- door cutting ----

bool LevelGenerator::digTunnel(Tunnel& tunnel, Room& r1, Room& r2) {
  // Each door is cut by a cast from its own room toward the other. The space before the first door
  // is cleared before the second cast starts. clearSpaceInFrontOfDoor accepts null and logs it, so
  // the null tests can follow it.
  Door* door1 = findAndMakeDoor(r1.transform().position(), r2.transform().position());
  clearSpaceInFrontOfDoor(door1);
  if (!door1) return false;
  Door* door2 = findAndMakeDoor(r2.transform().position(), r1.transform().position());
  clearSpaceInFrontOfDoor(door2);
  if (!door2) return false;
  tunnel.init(*door1, *door2);
  return true;
}

// Casts from p1 toward p2 and turns the ray until it meets a wall piece away from the corners,
// then a last cast picks the piece for the door. Returns null when that cast hits nothing or the
// piece cannot take a door.
Door* LevelGenerator::findAndMakeDoor(const Vector3& p1, const Vector3& p2) {
  const Vector3 origin = p1 + Vector3(0, kRayHeight, 0);
  Vector3 aim = (p2 + Vector3(0, kRayHeight, 0)) - origin;
  Vector3 direction = aim.normalized();
  // Near a corner the aim moves toward the wall's middle in half cells; two passes per cell of the wall
  // are enough to leave any band, so the search stops there and cuts where it is.
  int passes = 0;
  for (int limit = 1;; ++passes) {
    RaycastHit hit;
    if (!Physics::Raycast(origin, direction, hit, kFirstCast, swapWallForTileMask)) break;
    RoomObj* piece = hit.collider->gameObject().GetComponent<RoomObj>();
    if (!IsWallPiece(piece) || !IsWorldPointInsideRoom(piece->transform().position())) break;
    const BandTest band = CornerBand(*piece);
    if (!band.inBand) break;
    if (passes == 0) {
      // Half a cell per pass makes twice the wall's length enough to cross it: 20 passes for a
      // wall of 10.
      limit = std::max(1, static_cast<int>(2 * band.wallLength));
      // From here on the aim ends at the wall piece instead of the other room, so the half-cell
      // shifts below move the point hit on the wall. Dropping y keeps the ray level.
      aim = piece->transform().position() - origin;
      aim.y = 0;
    }
    if (passes >= limit) break;
    // The shift runs against the sign of a: a piece at 4 moves the aim by -0.5 along the wall,
    // toward its middle.
    aim += band.along * (-0.5f * SignOf(band.a));
    direction = aim.normalized();
  }

  RaycastHit hit;
  // The cast is as long as the aim, so after a corner search it reaches to the wall and not beyond
  // to other rooms.
  if (!Physics::Raycast(origin, direction, hit, aim.magnitude(), swapWallForTileMask)) return nullptr;
  return DoorAtHit(hit.collider->gameObject().GetComponentInParent<RoomObj>(), origin, aim);
}

// Decides by the piece hit. A wall piece inside a room is replaced by a door, a rock allows none,
// and a door that already stands there starts a search for a free piece beside it.
Door* LevelGenerator::DoorAtHit(RoomObj* obj, const Vector3& origin, const Vector3& aim) {
  const RoomObj* doorTemplate = DoorTemplate();
  if (!obj || !doorTemplate) return nullptr;
  if (IsWallPiece(obj) && IsWorldPointInsideRoom(obj->transform().position())) {
    // The door copies its place, parent, room and facing from the wall piece, so it has to be made
    // before the piece is destroyed.
    Door* door = CreateDoor(*obj, *doorTemplate);
    RetireColliders(*obj);
    Destroy(&obj->gameObject());
    return door;
  }
  if (obj->type == RoomObjType::rock) return nullptr;
  if (obj->type != RoomObjType::door) return CreateDoor(*obj, *doorTemplate);

  // A door serves one corridor: look along its wall, half a cell at a time, for a free piece to cut.
  Door* existing = obj->GetComponentInParent<Door>();
  const BandTest band = CornerBand(*obj);
  const Vector3 toDoor = Vector3(obj->transform().position().x - origin.x, 0, obj->transform().position().z - origin.z);
  // Rays shifted sideways travel farther than the one that hit the door, so the reach gets two
  // units extra.
  const float reach = std::max(aim.magnitude(), toDoor.magnitude()) + 2;
  const int steps = std::max(1, static_cast<int>(2 * band.wallLength));
  for (int k = 1; k <= steps; ++k) {
    for (const float side : {-SignOf(band.a), SignOf(band.a)}) {  // toward the wall's middle first
      // Each k tries both sides at the same distance: k = 3 looks 1.5 cells toward the middle,
      // then 1.5 cells the other way.
      const Vector3 shifted = toDoor + band.along * (0.5f * static_cast<float>(k) * side);
      RaycastHit hit;
      if (!Physics::Raycast(origin, shifted.normalized(), hit, reach, swapWallForTileMask)) continue;
      RoomObj* piece = hit.collider->gameObject().GetComponentInParent<RoomObj>();
      // A candidate must be a wall piece of the same room, lie inside a room and be clear of the
      // corner band, otherwise the door would land in another wall or a corner.
      if (!IsWallPiece(piece) || piece->OwnerRoom() != obj->OwnerRoom() ||
          !IsWorldPointInsideRoom(piece->transform().position()) || CornerBand(*piece).inBand) {
        continue;
      }
      Door* door = CreateDoor(*piece, *doorTemplate);
      RetireColliders(*piece);
      Destroy(&piece->gameObject());
      return door;
    }
  }
  Log::Warning("No free wall piece beside the door of room {}; the corridors share it",
               obj->OwnerRoom() ? obj->OwnerRoom()->Index() : -1);
  return existing;
}

bool LevelGenerator::IsWorldPointInsideRoom(const Vector3& p) const {
  for (const Ref<Room>& room : rooms) {
    if (!room) continue;
    const Vector3 r = room->transform().position();
    const Vector3 t = room->TemplateSize();
    // The box is shifted by half a cell to fit whole-number cell positions: a room of size 10 at 0
    // takes x from above -5.5 to below 4.5, which is the ten cells -5 to 4.
    if (r.x - t.x / 2 - 0.5f < p.x && p.x < r.x + t.x / 2 - 0.5f && r.z - t.z / 2 - 0.5f < p.z &&
        p.z < r.z + t.z / 2 - 0.5f) {
      return true;
    }
  }
  return false;
}

// Puts a door piece exactly where the wall piece stands. The caller removes the wall piece
// afterwards.
Door* LevelGenerator::CreateDoor(RoomObj& isWall, const RoomObj& doorTileInst) {
  RoomObj* obj = Instantiate(doorTileInst, isWall.transform().position(), Quaternion::identity());
  obj->transform().SetParent(isWall.transform().parent(), true);
  // Copying the local position after the parent is set gives the door the same place in the room
  // as the wall piece.
  obj->transform().SetLocalPosition(isWall.transform().localPosition());
  const LevelSetting setting = levelConfig ? levelConfig->setting : LevelSetting::laboratory;
  obj->init(isWall.OwnerRoom(), setting);
  obj->activate();
  Door* door = obj->GetComponent<Door>();
  if (door) door->init(obj, FacingOf(isWall), setting);
  // The room's own list must know the new piece, as it was not part of the room's template.
  if (Room* room = isWall.OwnerRoom()) room->everyRoomObj.emplace_back(obj);
  return door;
}

void LevelGenerator::clearSpaceInFrontOfDoor(Door* door) {
  if (!door) {
    Log::Error("Door is null!");
    return;
  }
  // Extents are half sizes, as the overlap test expects. Without a clearArea the box has no size.
  const Vector3 extents = door->clearArea ? door->clearArea->bounds().extents : Vector3();
  for (Collider* col : Physics::OverlapBox(door->transform().position(), extents, Quaternion::identity(), doorClearMask)) {
    const Transform& t = col->transform();
    // The door's own collider and those of its direct children lie in the box too and must stay.
    if (&t == &door->transform() || t.parent() == &door->transform()) continue;
    if (RoomObj* obj = GetRoomObject(*col)) {
      // Destroyed pieces may linger until the end of the frame, so their colliders go off now and
      // the next door's cast does not hit them.
      RetireColliders(*obj);
      Destroy(&obj->gameObject());
    }
  }
}

RoomObj* LevelGenerator::TryToFindRoomObj(Collider& collider) { return collider.gameObject().GetComponentInParent<RoomObj>(); }
RoomObj* LevelGenerator::ExcludeCornerWall(RoomObj* obj) {
  return obj && obj->type == RoomObjType::cornerwall ? nullptr : obj;
}
RoomObj* LevelGenerator::ExcludeDoor(RoomObj* obj) { return obj && obj->type == RoomObjType::door ? nullptr : obj; }
// Finds the piece a collider belongs to, but gives null for corner walls and doors, so clearing
// the space before one door cannot open a corner or remove a neighbouring door. Null passes
// through both filters.
RoomObj* LevelGenerator::GetRoomObject(Collider& collider) {
  return ExcludeDoor(ExcludeCornerWall(TryToFindRoomObj(collider)));
}

void LevelGenerator::Describe(Fields<LevelGenerator>& f) {
  f("swapWallForTileMask", &LevelGenerator::swapWallForTileMask);
  f("doorClearMask", &LevelGenerator::doorClearMask);
  f("levelFloorInst", &LevelGenerator::levelFloorInst);
  f("smallRoomsInsts", &LevelGenerator::smallRoomsInsts);
  f("mediumRoomsInsts", &LevelGenerator::mediumRoomsInsts);
  f("bigRoomsInsts", &LevelGenerator::bigRoomsInsts);
  f("bossRooms", &LevelGenerator::bossRooms);
  f("tunnelInst", &LevelGenerator::tunnelInst);
  f("mainRoomInst", &LevelGenerator::mainRoomInst);
  f("exitRoomInst", &LevelGenerator::exitRoomInst);
  f("roomObjInstances", &LevelGenerator::roomObjInstances);
}
