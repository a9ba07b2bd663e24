// The auto-aim query, fragments in flight and the large shock. Goals: GetNearDirection with 20 enemies in
// the sphere of a 300-collider room at most 20 µs; a physics step with 40 fragments flying at most 100 µs;
// a shock over 30 enemies at most 150 µs, 60 µs once the bolt pool has grown.
#include <benchmark/benchmark.h>

#include <cmath>
#include <optional>
#include <vector>

#include "core/bullets/BulletAbility.h"
#include "core/bullets/BulletElectric.h"
#include "core/bullets/BulletElectricLightnings.h"
#include "core/bullets/SmallBullet.h"
#include "core/gun/AutoAimZone.h"
#include "core/gun/EnemyAimHighlighter.h"
#include "enemies/Enemy.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/engine/EngineBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/Prefs.h"

namespace {
// A walled 30 x 30 room with the physics as its only chosen engine slot. The content waits in an
// optional because it is installed on a runtime that exists only once the engine is built.
struct Arena {
  Engine engine;
  std::optional<ContentLoader> content;
  PhysicsWorld* world = nullptr;
  // Box and EnemyAt add to this and FillTo stops by it, so a collider made in another way, such as
  // the aim zone's sphere, isn't in the total.
  int colliders = 0;

  Arena() {
    Log::SetEcho(false);
    Prefs::OpenInMemory();
    PhysicsSettings::Load(BRIMVAULT_CONTENT_DIR "/physics.json");
    engine = EngineBuilder().Only({EngineSlot::Physics}).Build();
    world = engine.physics;
    content.emplace(BRIMVAULT_CONTENT_DIR);
    content->Install(*engine.runtime);
    const Vector3 walls[][2] = {{{15.5f, 1, 0}, {1, 2, 30}}, {{-15.5f, 1, 0}, {1, 2, 30}},
                                {{0, 1, 15.5f}, {30, 2, 1}}, {{0, 1, -15.5f}, {30, 2, 1}}};
    for (const auto& w : walls) Box(w[0], w[1], "MainWall");
    Box({0, -0.5f, 0}, {30, 1, 30}, "Default");
  }
  ~Arena() {
    Prefs::Close();
    Log::SetEcho(true);
  }
  GameObject* Box(const Vector3& at, const Vector3& size, const char* layer) {
    GameObject* go = GameObject::Create("Box");
    go->layer = LayerMask::NameToLayer(layer);
    go->transform().SetPosition(at);
    go->AddComponent<BoxCollider>()->SetSize(size);
    ++colliders;
    return go;
  }
  /// Rocks and props along the edges, away from the middle, until the room holds `total` colliders.
  void FillTo(int total) {
    // The constructor's five boxes and the enemies placed so far count too: after 20 enemies,
    // FillTo(300) adds 275 boxes. A room already at the total gets none.
    for (int i = 0; colliders < total; ++i) {
      const float x = -14.0f + static_cast<float>(i % 28);
      // Rows of 28 alternate between the two sides, and each pair of rows moves half a unit
      // inwards: i = 60 gives x = -10 and z = 12.5. The 275th box lies at z = -11, still outside
      // the aim sphere's radius of 8.
      const float z = (i / 28) % 2 == 0 ? 13.0f - 0.5f * static_cast<float>(i / 56) : -13.0f + 0.5f * static_cast<float>(i / 56);
      // One box in three is on a layer of the aim zone's wall mask, so obstacles stand there
      // besides the outer walls.
      Box({x, 0.5f, z}, {0.4f, 1, 0.4f}, i % 3 == 0 ? "RicochetElement" : "Default");
    }
  }
  Enemy* EnemyAt(const Vector3& at) {
    GameObject* go = GameObject::Create("Enemy");
    go->tag = "Enemy";
    go->layer = LayerMask::NameToLayer("Enemy");
    go->transform().SetPosition(at);
    go->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({0.6f, 1.6f, 0.6f});
    ++colliders;
    auto* e = go->AddComponent<Enemy>();
    // Over a billion lives, so that repeated shocks leave the enemies standing and their number
    // stays the same.
    e->lifes = e->curLifes = 1 << 30;
    return e;
  }
};
}  // namespace

static void BM_GetNearDirection20EnemiesIn300Colliders(benchmark::State& state) {
  Arena room;
  GameObject* go = GameObject::Create("AimZone");
  // Switched off until the mask and the marker template are set, so that the zone doesn't come to
  // life with those fields empty.
  go->SetActive(false);
  go->layer = LayerMask::NameToLayer("Player");
  go->transform().SetPosition({0, 0.5f, 0});
  go->AddComponent<Rigidbody>()->SetIsKinematic(true);
  auto* sphere = go->AddComponent<SphereCollider>();
  sphere->SetIsTrigger(true);
  sphere->SetRadius(8);
  auto* zone = go->AddComponent<AutoAimZone>();
  zone->wallMask = LayerMask::GetMask("MainWall", "RicochetElement");
  zone->aimHighlighterPref = room.content->Template("aim-marker")->GetComponent<Brimvault::Enemies::EnemyAimHighlighter>();
  go->SetActive(true);
  for (int i = 0; i < 20; ++i) {
    const float a = 0.314159f * static_cast<float>(i);
    // A spiral of one full turn, from 3 units out to 6.8, which keeps all 20 inside the sphere of
    // radius 8.
    room.EnemyAt({(3.0f + 0.2f * static_cast<float>(i)) * std::cos(a), 0, (3.0f + 0.2f * static_cast<float>(i)) * std::sin(a)});
  }
  room.FillTo(300);
  // The physics must step once before the sphere can report the enemies in it; the pool is checked
  // after that.
  room.engine.runtime->Frame(0.02f);
  if (zone->targetsPool.size() != 20) state.SkipWithError("the enemies are not all in the sphere");
  for (auto _ : state) benchmark::DoNotOptimize(zone->GetNearDirection());
}
BENCHMARK(BM_GetNearDirection20EnemiesIn300Colliders);

static void BM_PhysicsStepWith40Fragments(benchmark::State& state) {
  Arena room;
  room.FillTo(100);
  auto* proto = room.content->Template("fragment")->GetComponent<SmallBullet>();
  for (int i = 0; i < 40; ++i) {
    SmallBullet* f = Instantiate(*proto);
    // A range that no fragment uses up, since the figure holds only while all 40 are flying.
    f->SetDistance(1e9f);
    f->SetDamage(1);
    const float a = 0.157f * static_cast<float>(i);
    f->Shot({std::cos(a), 0, std::sin(a)}, {-5.0f + 0.25f * static_cast<float>(i), 0.5f, 0}, BulletType::Fraction);
  }
  room.engine.runtime->Frame(0.02f);
  for (auto _ : state) room.engine.runtime->Frame(0.02f);
  if (FindObjectsOfType<SmallBullet>().size() != 40) state.SkipWithError("fragments were lost");
}
BENCHMARK(BM_PhysicsStepWith40Fragments);

namespace {
// A band of 31 enemies, 0.8 apart from x = -12 to 12. The shock starts from the middle one (i =
// 15, x = 0), which leaves 30 others, the pool size both benchmarks check for.
struct Shock {
  Arena room;
  Brimvault::BulletElectric* bullet = nullptr;
  Enemy* hit = nullptr;
  std::unique_ptr<Brimvault::BulletAbility> shock;

  Shock() {
    for (int i = 0; i < 31; ++i) {
      Enemy* e = room.EnemyAt({-12.0f + 0.8f * static_cast<float>(i), 0, static_cast<float>(i % 5) - 2.0f});
      if (i == 15) hit = e;
    }
    room.engine.runtime->Frame(0.02f);
  }
  void NewBullet() {
    if (bullet) Destroy(&bullet->gameObject());
    // Lets the destruction of the old bullet take effect before the next one is made.
    room.engine.runtime->Frame(0.02f);
    auto* proto = room.content->Template("bullet-electric")->GetComponent<Brimvault::Bullet>();
    bullet = dynamic_cast<Brimvault::BulletElectric*>(Instantiate(*proto));
    // The ability is made for one bullet, so each new bullet needs a new one.
    shock = Brimvault::BulletAbilityFactory::GetAbilityClass(*bullet, Brimvault::BulletAbilityType::ElectroshokLarge);
  }
  // Marks the bolts so that the next shock takes them again instead of adding to the pool.
  void FreeBolts() {
    for (const auto& bolt : bullet->lightnings()->lightningsPool) bolt->manualMode = true;
  }
};
}  // namespace

// A fresh bullet each time: its pool of five grows to thirty in the shock.
static void BM_ShockOver30Enemies(benchmark::State& state) {
  Shock s;
  for (auto _ : state) {
    state.PauseTiming();
    s.NewBullet();
    state.ResumeTiming();
    s.shock->Play(s.hit);
  }
  if (s.bullet->lightnings()->lightningsPool.size() != 30) state.SkipWithError("the pool did not grow to 30");
}
BENCHMARK(BM_ShockOver30Enemies);

static void BM_ShockOver30EnemiesPoolGrown(benchmark::State& state) {
  Shock s;
  s.NewBullet();
  // This untimed shock grows the pool, so the loop measures reuse alone.
  s.shock->Play(s.hit);
  for (auto _ : state) {
    state.PauseTiming();
    s.FreeBolts();
    state.ResumeTiming();
    s.shock->Play(s.hit);
  }
  if (s.bullet->lightnings()->lightningsPool.size() != 30) state.SkipWithError("the pool grew further");
}
BENCHMARK(BM_ShockOver30EnemiesPoolGrown);
