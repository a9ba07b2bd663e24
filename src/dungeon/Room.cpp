/*
 * Builds a room from its painted tilemap and runs it during play. init() spawns what the tiles
 * call for and sizes a padded box, which startPhysicsSim(), repeated makePhysicsSimStep() calls
 * and stopPhysicsSim() let the physics push about. enterRoom() shuts the doors and starts a
 * routine that polls the enemies gathered by init() and opens the doors once all are gone. The
 * flags entered and cleared steer both the entry and that routine, while lightUp() and lightDown()
 * handle showing and fading.
 */
#include "dungeon/Room.h"

#include <algorithm>
#include <stdexcept>

#include "core/pickups/CollectableAmmoSpawnerOnDeath.h"
#include "dungeon/Floor.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "dungeon/Door.h"
#include "dungeon/RoomObj.h"
#include "dungeon/SpawnerTiles.h"
#include "dungeon/Wall.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyLevelConfig.h"
#include "enemies/EnemyNew.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/StaticResets.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/services/Random.h"
#include "platform/tilemap/RoomTemplate.h"
#include "platform/tilemap/Tilemap.h"
#include "progression/LevelConfigMan.h"

REGISTER_COMPONENT(Room, "Room");

RESET_STATICS(Room) {
  Room::currRoomName = "room name";
  Room::currentRoom = nullptr;
  Room::activeRoom = nullptr;
  Room::OnRoomEntered.Clear();
}

namespace {

constexpr int kMinRoomSide = 6;

// Room templates are painted from cell (0, 0) and are at least kMinRoomSide cells each way, so that every
// wall keeps pieces outside the corner bands where no door is cut.
const bool kRoomChecks = [] {
  AddRoomTemplateCheck([](const RoomTemplate& room) {
    // Only templates painted with the dungeon's tiles are rooms of a floor.
    const bool dungeonRoom = std::any_of(room.cells.begin(), room.cells.end(), [](const auto& cell) {
      return dynamic_cast<const SpawnerTile*>(cell.second.get()) || dynamic_cast<const PlayerPosTile*>(cell.second.get());
    });
    if (!dungeonRoom) return;
    BoundsInt bounds;
    for (const auto& [cell, tile] : room.cells) bounds.Encapsulate(cell);
    if (bounds.xMin() != 0 || bounds.yMin() != 0) {
      throw std::runtime_error(fmt::format("the room is not painted from cell (0, 0): its cells start at ({}, {})",
                                           bounds.xMin(), bounds.yMin()));
    }
    // Both sides must reach the minimum: 6 x 6 passes, 8 x 5 is refused.
    if (bounds.size.x < kMinRoomSide || bounds.size.y < kMinRoomSide) {
      throw std::runtime_error(fmt::format("the room is {} x {} cells; each side needs at least {}", bounds.size.x,
                                           bounds.size.y, kMinRoomSide));
    }
  });
  return true;
}();

LevelSetting CurrentSetting() {
  return LevelConfigMan::instance ? LevelConfigMan::instance->GetCurrentSetting() : LevelSetting::laboratory;
}

const EnemyLevelConfig& EnemyConfigOf(const RoomObj& obj) {
  const auto* config = obj.GetComponent<EnemyLevelConfig>();
  if (!config) throw std::runtime_error("It is not ENEMY! " + obj.gameObject().name);
  return *config;
}

/// The floor whose enemies the room takes, looked up only once an enemy is met (boss floors pass -2).
const LevelFloorConfig& FloorConfig(const LevelScrObj& config, int levelFloorIndex) {
  // The same index reads a different list once the current level's floors are completed. An index
  // outside the chosen list throws, so a boss floor's -2 is harmless only while no tile yields an
  // enemy.
  const bool endless = LevelConfigMan::instance && LevelConfigMan::instance->GetGameLevelCurrent().isFloorsCompleted();
  const auto& floors = endless ? config.floorsForInfinityMode : config.levelFloors;
  if (levelFloorIndex < 0 || levelFloorIndex >= static_cast<int>(floors.size())) {
    throw std::runtime_error(fmt::format("Level {} has no {} floor {} for the enemies of a room", config.name,
                                         endless ? "endless" : "story", levelFloorIndex));
  }
  return floors[static_cast<std::size_t>(levelFloorIndex)];
}

/// The turn a placed object takes from its facing neighbour.
std::optional<float> TurnFor(WallFace face) {
  // Degrees about the vertical axis, so left's -270 is the same turn as 90. For none the result is
  // empty and init() keeps the identity rotation.
  switch (face) {
    case WallFace::forward: return -180.0f;
    case WallFace::left: return -270.0f;
    case WallFace::back: return 0.0f;
    case WallFace::right: return -90.0f;
    case WallFace::none: break;
  }
  return std::nullopt;
}

}  // namespace

Vector3 Room::TemplateSize() const {
  if (tilemap) {
    // The tilemap is painted in x and y; its y becomes the room's depth along z.
    const Vector3Int s = tilemap->size();
    return {static_cast<float>(s.x), 0, static_cast<float>(s.y)};
  }
  return static_cast<Vector3>(templateSize);
}

// This is the padded box set by init(), not the painted area, which TemplateSize() gives.
Vector3 Room::Size() const { return collider ? collider->size() : Vector3(); }

WallFace Room::GetNearFacingDir(const Vector3Int& cell) const {
  return tilemap ? FaceDirAt(*tilemap, cell) : WallFace::none;
}

void Room::init(const Vector3& roomCenterPos, int roomIndex, const LevelScrObj& levelConfig, int levelFloorIndex) {
  index = roomIndex;
  doors.clear();
  enemies.clear();
  enemiesNew.clear();
  if (!tilemap) throw std::runtime_error("Room " + gameObject().name + " has no tilemap");
  tilemap->LoadRoom();
  tilemap->CompressBounds();
  const Vector3 size = TemplateSize();
  const float w = size.x, d = size.z;
  // Half the painted size comes off the requested centre: a 12 x 8 room asked for at (20, 0, 30)
  // ends at (14, 0, 26). The move waits until the end of init(), because the pieces are placed
  // around the position the room has on entry.
  const Vector3 finalPosition = roomCenterPos + Vector3(-w / 2, 0, -d / 2);

  // The box is a cube 10 units longer than the longer side, so a 12 x 8 room gets 22 each way.
  // Separating these boxes is what leaves space for corridors between the painted rooms.
  const float side = std::max(w, d) + 10;
  if (collider) collider->SetSize({side, side, side});
  hasRoomPos = false;

  const bool roomEdit = SceneManager::activeSceneName() == "room-edit";
  const LevelSetting setting = levelConfig.setting;
  const Vector3 origin = transform().position();
  const LevelFloorConfig* floorConfig = nullptr;

  for (int x = 0; x < static_cast<int>(w); ++x) {
    for (int z = 0; z < static_cast<int>(d); ++z) {
      const Vector3Int cell{x, z, 0};
      const auto tile = tilemap->GetTile(cell);
      if (roomEdit && dynamic_cast<const PlayerPosTile*>(tile.get())) {
        testCharPos = {static_cast<float>(x) - w / 2, 0.5f, static_cast<float>(z) - d / 2};
        hasRoomPos = true;
      }
      const auto* spawner = dynamic_cast<const SpawnerTile*>(tile.get());
      if (!spawner) continue;
      Vector3 c{static_cast<float>(x), 0, static_cast<float>(z)};
      if (const auto* prop = dynamic_cast<const PropTile*>(spawner)) {
        const Vector3 offset = prop->centerOffset(*tilemap, cell);
        c = {c.x + offset.x, 0, c.z + offset.y};
      }
      const Vector3 p = c - Vector3(w / 2, 0, d / 2);

      RoomObj* obj = spawner->getRandomObj(setting);
      if (!obj) continue;
      const bool isEnemy = obj->type == RoomObjType::enemy;
      if (isEnemy) {
        if (!floorConfig) floorConfig = &FloorConfig(levelConfig, levelFloorIndex);
        // The type of the first draw stays fixed while obj is swapped for the enemy of each
        // matching entry's difficulty, so with two entries for that type the later one decides. If
        // that lookup yields null, the check below logs it and skips the tile.
        const EnemyType firstType = EnemyConfigOf(*obj).type;
        for (const EnemyTypeConfig& entry : floorConfig->enemies) {
          if (entry.type == firstType) obj = spawner->GetEnemyOfDifficulty(entry.difficulty, setting);
        }
      }
      if (!obj) {
        Log::Error("No objToSpawn for a tile ({}). forgot to add it?", spawner->name);
        continue;
      }

      // The offset is drawn once per tile, so all copies of an enemy group start at the same
      // point.
      const float rx = Random::Range(-spawner->spawnAreaSize.x / 2, spawner->spawnAreaSize.x / 2);
      const float rz = Random::Range(-spawner->spawnAreaSize.y / 2, spawner->spawnAreaSize.y / 2);
      const Vector3 point = origin + Vector3(p.x + rx, 0, p.z + rz);

      Quaternion rotation = Quaternion::identity();
      if (const auto turn = TurnFor(FirstFacingAround(*tilemap, cell, [](WallFace) { return true; }))) {
        rotation = Quaternion::Euler(0, *turn, 0);
      }

      int count = 1;
      if (isEnemy) {
        // The amount belongs to the enemy finally chosen, whose type may differ from the first
        // draw. The first matching entry counts: an amount of 3 makes three copies, and a type the
        // floor does not list makes none.
        count = 0;
        const EnemyType finalType = EnemyConfigOf(*obj).type;
        for (const EnemyTypeConfig& entry : floorConfig->enemies) {
          if (entry.type == finalType) {
            count = entry.amount;
            break;
          }
        }
      }

      for (int i = 0; i < count; ++i) {
        RoomObj* copy = Instantiate(*obj, point, rotation);
        copy->init(this, setting);
        if (copy->type == RoomObjType::wall) {
          // A wall turns by its tile's own faceDir, replacing the rotation found from the
          // neighbouring cells; none is treated as forward.
          const WallFace face = spawner->faceDir;
          copy->transform().SetRotation(
              Quaternion::LookRotation(face == WallFace::none ? Vector3::forward() : WallFaceDirection(face)));
          if (auto* wall = dynamic_cast<Wall*>(copy)) wall->initWall(face);
        }
        if (copy->type == RoomObjType::enemy || copy->type == RoomObjType::boss) {
          // The lists serve different ends: enemies and enemiesNew decide when the room is clear,
          // while allEnemies is the pool from which resetRoom() draws the ammo carrier.
          if (auto* enemy = copy->GetComponent<Enemy>()) {
            enemies.emplace_back(enemy);
            allEnemies.emplace_back(enemy);
          }
          if (auto* boss = copy->GetComponent<Brimvault::Enemies::EnemyNew>()) enemiesNew.emplace_back(boss);
        }
        everyRoomObj.emplace_back(copy);
      }
    }
  }

  transform().SetPosition(finalPosition);
  if (gridMap) gridMap->SetActive(false);
}

void Room::activate() {
  for (const Ref<RoomObj>& obj : everyRoomObj) {
    if (obj) obj->activate();
  }
  if (floor) floor->init(TemplateSize(), CurrentSetting());
  if (ceiling) ceiling->init(TemplateSize());
}

void Room::AddDoor(Door* door) { doors.emplace_back(door); }

void Room::startPhysicsSim() {
  if (collider) collider->SetEnabled(true);
  Rigidbody* body = GetComponent<Rigidbody>();
  if (!body) body = gameObject().AddComponent<Rigidbody>();
  body->SetMass(1);
  // Heavy drag quickly takes the speed out of a pushed room, so it can come to rest and
  // isPhysicsSleeping() can turn true.
  body->SetDrag(50);
  body->SetUseGravity(false);
  body->SetIsKinematic(false);
  body->SetConstraints(116);  // no y motion, no turning
  rbody = body;
  // With the placed objects off, their colliders stay out of the separation and the room moves as
  // one box. stopPhysicsSim() switches them on again.
  for (const Ref<RoomObj>& obj : everyRoomObj) {
    if (obj) obj->gameObject().SetActive(false);
  }
}

void Room::makePhysicsSimStep() {
  if (!rbody) return;
  const Vector3 p = rbody->position();
  // Rounding keeps the room on whole units, so 12.6 becomes 13. Body and transform both get the
  // value, or the two would disagree about where the room is.
  const Vector3 snapped{static_cast<float>(Mathf::RoundToInt(p.x)), static_cast<float>(Mathf::RoundToInt(p.y)),
                        static_cast<float>(Mathf::RoundToInt(p.z))};
  rbody->SetPosition(snapped);
  transform().SetPosition(snapped);
}

bool Room::isPhysicsSleeping() const { return rbody && rbody->IsSleeping(); }

void Room::stopPhysicsSim() {
  if (rbody) {
    // The body leaves the physics now; the component itself goes at the end of the frame.
    rbody->SetEnabled(false);
    Destroy(rbody.Get());
    rbody = nullptr;
  }
  if (collider) collider->SetEnabled(false);
  for (const Ref<RoomObj>& obj : everyRoomObj) {
    if (obj) obj->gameObject().SetActive(true);
  }
}

void Room::onDoneLightingDown() { gameObject().SetActive(false); }

void Room::lightUp() {
  currentRoom = this;
  gameObject().SetActive(true);
  isLit = true;
  if (anim) {
    // Clearing the opposite trigger keeps a fade that was requested but not yet played from
    // running after this one; lightDown() does the same in reverse.
    anim->ResetTrigger("light_down");
    anim->SetTrigger("light_up");
  }
  activeRoom = this;
}

void Room::lightDown() {
  // The object stays active here so that the fade can play; onDoneLightingDown() is what switches
  // it off.
  isLit = false;
  if (anim) {
    anim->ResetTrigger("light_up");
    anim->SetTrigger("light_down");
  }
}

void Room::enterRoom() {
  if (entered) return;
  // A cleared room only opens its doors: entered stays false, no tracker starts and OnRoomEntered
  // is not raised.
  if (cleared) {
    openRoom();
    return;
  }
  closeRoom();
  // This has to be set before resetRoom() starts the tracker, which ends at its first check when
  // entered is false.
  entered = true;
  resetRoom();
  OnRoomEntered.Raise(this, cleared);
}

// A running tracker is not stopped here; it sees the lowered flag at its next check, up to about a
// second later.
void Room::exitRoom() { entered = false; }

void Room::openRoom() {
  for (const Ref<Door>& door : doors) {
    if (door) door->open();
  }
}

void Room::closeRoom() {
  for (const Ref<Door>& door : doors) {
    if (door) door->close();
  }
}

void Room::resetRoom() {
  // Stopping the previous tracker keeps two from polling the same room and reporting it clear
  // twice.
  StopRoutine(enemyTracker);
  enemyTracker = StartRoutine(trackEnemies());
  if (cleared) return;
  // Only an enemy that is there and alive can carry the drop to its death.
  std::vector<Enemy*> carriers;
  for (const Ref<Enemy>& enemy : allEnemies) {
    if (enemy && enemy->isAlive()) carriers.push_back(enemy.Get());
  }
  // An empty list leaves no index to draw, so such a room gets no ammo drop.
  if (carriers.empty()) return;
  Enemy* carrier = carriers[static_cast<std::size_t>(Random::Range(0, static_cast<int>(carriers.size())))];
  AddCollectableSpawner(carrier->gameObject());
}

void Room::AddCollectableSpawner(GameObject& obj) {
  obj.AddComponent<Brimvault::CollectableAmmoSpawnerOnDeath>()->InitializeOld();
}

bool Room::AllEnemiesGone() const {
  std::size_t gone = 0;
  // A reference that has gone null counts as a dead enemy, so destroyed enemies do not hold the
  // doors shut. With no enemies at all the test is 0 >= 0, and the room clears at the tracker's
  // first check.
  for (const Ref<Enemy>& enemy : enemies) gone += (!enemy || enemy->isDead()) ? 1 : 0;
  for (const Ref<Brimvault::Enemies::EnemyNew>& boss : enemiesNew) gone += (!boss || boss->isDead()) ? 1 : 0;
  return gone >= enemies.size() + enemiesNew.size();
}

Routine Room::trackEnemies() {
  for (;;) {
    if (!entered || cleared) {
      enemyTracker = {};
      co_return;
    }
    if (AllEnemiesGone()) {
      // Listeners run before cleared is set and the doors open. The next pass, a second later,
      // finds cleared set and ends the routine, so one tracker raises this once.
      roomClearEvent.Raise();
      cleared = true;
      openRoom();
    }
    co_await Seconds{1};
  }
}

void Room::Describe(Fields<Room>& f) {
  f("tilemap", &Room::tilemap);
  f("gridMap", &Room::gridMap);
  f("collider", &Room::collider);
  f("floor", &Room::floor);
  f("ceiling", &Room::ceiling);
  f("anim", &Room::anim);
  f("templateSize", &Room::templateSize);
  f.Bind("onDoneLightingDown", &Room::onDoneLightingDown);
}
