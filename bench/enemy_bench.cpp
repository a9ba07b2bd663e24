// A busy room's frame, headless: the hero, both of its bullets ricocheting, 20 test enemies (radars, hit
// boxes, life bars shown, the room clamp) each with a bullet of its own in flight (shot again when a hero
// bullet passing by ends it), 50 ammunition pick-ups
// waiting on the floor, and the walls; the physics step is part of the frame. Goal: at most 250 µs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <optional>
#include <vector>

#include "core/bullets/Bullet.h"
#include "core/bullets/BulletBehavior.h"
#include "core/hero/Control.h"
#include "dungeon/Room.h"
#include "enemies/EnemyBullet.h"
#include "enemies/MobLifeBar.h"
#include "enemies/TestEnemy.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/engine/EngineBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/Prefs.h"

namespace {
struct BusyRoom {
  Engine engine;
  std::optional<ContentLoader> content;
  std::vector<Ref<TestEnemy>> enemies;
  std::vector<Ref<EnemyBullet>> enemyBullets;
  std::vector<Ref<Brimvault::Bullet>> heroBullets;

  BusyRoom() {
    Log::SetEcho(false);
    Prefs::OpenInMemory();
    PhysicsSettings::Load(BRIMVAULT_CONTENT_DIR "/physics.json");
    engine = EngineBuilder()
                 .Only({EngineSlot::Input, EngineSlot::Ui, EngineSlot::Audio, EngineSlot::Physics, EngineSlot::Animation})
                 .Build();
    content.emplace(BRIMVAULT_CONTENT_DIR);
    content->Install(*engine.runtime);

    // A 16 x 16 room with its walls, the one the hero plays in.
    GameObject* roomObject = GameObject::Create("Room");
    roomObject->transform().SetPosition({0.5f, 0, 0.5f});
    Room* room = roomObject->AddComponent<Room>();
    room->templateSize = {16, 0, 16};
    Room::activeRoom = room;
    Box({0, -0.5f, 0}, {16, 1, 16}, "Default");
    const Vector3 walls[][2] = {{{8.5f, 1, 0}, {1, 2, 18}}, {{-8.5f, 1, 0}, {1, 2, 18}},
                                {{0, 1, 8.5f}, {18, 2, 1}}, {{0, 1, -8.5f}, {18, 2, 1}}};
    for (const auto& w : walls) Box(w[0], w[1], "MainWall");

    GameObject* hero = Instantiate(*content->Template("hero"), Vector3(0, 0.05f, 0), Quaternion::identity());
    auto* control = hero->GetComponent<Control>();
    control->ResetLifeProperties();
    control->godMode = true;

    for (int i = 0; i < 2; ++i) {
      GameObject* go = Instantiate(*content->Template("bullet-base"), Vector3(0.3f * i, 0.5f, 1), Quaternion::identity());
      auto* b = go->GetComponent<Brimvault::Bullet>();
      b->behavior->bulletProperties.distanceMax = 1e9f;  // the flight's own copy, made when the bullet woke
      b->Shot(Vector3(i ? -1.0f : 1.0f, 0, 0.37f));
      heroBullets.emplace_back(b);
    }
    for (int i = 0; i < 20; ++i) {
      const float a = 0.314159f * static_cast<float>(i);
      const Vector3 at(5.5f * std::cos(a), 0.05f, 5.5f * std::sin(a));
      GameObject* go = Instantiate(*content->Template("test-enemy"), at, Quaternion::identity());
      auto* e = go->GetComponent<TestEnemy>();
      e->lifes = e->curLifes = 1 << 30;
      e->shotInterval = 1e9f;  // their bullets below stay in flight the whole run
      e->HitPlain(1);          // the bar shows
      enemies.emplace_back(e);
      enemyBullets.emplace_back(Fire(i));
    }
    // Pick-ups along the walls, out of the magnet's reach.
    for (int i = 0; i < 50; ++i) {
      const float t = -7 + 14.0f * static_cast<float>(i % 25) / 24;
      Instantiate(*content->Template("ammo-base"), Vector3(t, 0, i < 25 ? 7.3f : -7.3f), Quaternion::identity());
    }
    for (int i = 0; i < 60; ++i) engine.runtime->Frame(0.02f);  // the clamps are on, the pick-ups settled
  }
  ~BusyRoom() {
    Prefs::Close();
    Log::SetEcho(true);
  }
  /// Enemy i's bullet: slow, across the open floor between the hero and the ring of enemies.
  EnemyBullet* Fire(int i) {
    const float a = 0.314159f * static_cast<float>(i);
    const Vector3 at(2.75f * std::cos(a), 0.5f, 2.75f * std::sin(a));
    GameObject* shot = Instantiate(*content->Template("enemy-bullet"), at, Quaternion::identity());
    auto* bullet = shot->GetComponent<EnemyBullet>();
    bullet->speed = 0.01f;
    bullet->distance = 1e9f;
    bullet->Shot(Vector3(-std::sin(a), 0, std::cos(a)), at);
    return bullet;
  }
  static void Box(const Vector3& at, const Vector3& size, const char* layer) {
    GameObject* go = GameObject::Create("Box");
    go->layer = LayerMask::NameToLayer(layer);
    go->transform().SetPosition(at);
    go->AddComponent<BoxCollider>()->SetSize(size);
  }
  /// What is missing from the set-up, or nullptr when all is there.
  const char* Missing() const {
    for (const auto& e : enemies) {
      if (!e) return "an enemy is gone";
      if (!e->clampBody) return "an enemy is not clamped";
      if (!e->lifeBar || !e->lifeBar->gameObject().activeSelf()) return "a life bar is hidden";
      if (!e->target) return "an enemy has no target";
    }
    for (const auto& b : enemyBullets) {
      if (!b || b->gameObject().IsDestroyPending()) return "an enemy bullet ended";
    }
    for (const auto& b : heroBullets) {
      if (!b || !b->isShooting) return "a hero bullet stopped";
    }
    return nullptr;
  }
};
}  // namespace

static void BM_BusyRoomFrame(benchmark::State& state) {
  BusyRoom room;
  if (const char* missing = room.Missing()) state.SkipWithError(missing);
  for (auto _ : state) room.engine.runtime->Frame(0.02f);
  if (const char* missing = room.Missing()) state.SkipWithError(missing);
}
BENCHMARK(BM_BusyRoomFrame);
