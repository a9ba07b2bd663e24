/*
 * Shows an enemy as two shapes that swap on death, logs lives as they are lost and shoots on a
 * fixed beat. A loss is found by comparing `curLifes` with the value last traced, in Update or at
 * the start of Death, so it is logged whichever way the damage came in.
 */
#include "enemies/TestEnemy.h"

#include "enemies/EnemyBullet.h"
#include "enemies/PlayerRadar.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/EnumNames.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "progression/SaveMeSystem.h"

void TestEnemy::Describe(Fields<TestEnemy>& f) {
  f.Inherit<Enemy>();
  f("body", &TestEnemy::body);
  f("corpse", &TestEnemy::corpse);
  f("radar", &TestEnemy::radar);
  f("bulletTemplate", &TestEnemy::bulletTemplate);
  f("muzzle", &TestEnemy::muzzle);
  f("shotInterval", &TestEnemy::shotInterval);
  f.Check([](TestEnemy& e, const ReadContext& cx) {
    // An empty template passes, as it means no shooting; a set one must carry the component that
    // Shoot asks of its copy.
    if (e.bulletTemplate && !e.bulletTemplate->GetComponent<EnemyBullet>()) {
      cx.Sub("bulletTemplate").Fail("'" + e.bulletTemplate->name + "' has no EnemyBullet");
    }
  });
}

void TestEnemy::Awake() {
  curLifes = lifes;
  traced_ = curLifes;
}

void TestEnemy::OnEnable() {
  Enemy::OnEnable();
  ShowPose();
  if (bulletTemplate) StartRoutine("ShotLoop", ShotLoop());
}

void TestEnemy::Update() {
  // The plain hit of the electric chain shows here too, in the frame it lands.
  if (curLifes != traced_) TraceLoss();
}

void TestEnemy::Hit(int damage, BulletType type) {
  if (isDead()) return;
  Log::Info("{} hit by {}", gameObject().name, EnumToString(type));
  HitPlain(damage);
}

void TestEnemy::Death() {
  // Bringing `traced_` up to date here keeps Update from logging the fatal loss a second time.
  TraceLoss();
  Enemy::Death();
  ShowPose();
}

void TestEnemy::Rebirth() {
  Enemy::Rebirth();
  // The refilled lives become the new baseline; otherwise a return from 0 to 3 would be logged as
  // a loss of -3.
  traced_ = curLifes;
  ShowPose();
  if (radar) radar->Scan();
}

Routine TestEnemy::ShotLoop() {
  for (;;) {
    // The wait comes first, so the first shot falls one full interval after enabling.
    co_await Seconds{shotInterval};
    Shoot();
  }
}

void TestEnemy::Shoot() {
  if (isDead() || !target || !bulletTemplate || SaveMeSystem::isActive) return;
  const Vector3 from = muzzle ? muzzle->position() : transform().position();
  Vector3 direction = target->position() - from;
  direction.y = 0;  // level with the muzzle, so the bullet does not sink into the floor
  // A target straight above or below the muzzle leaves no level heading to shoot along.
  if (direction.sqrMagnitude() == 0) return;
  GameObject* copy = Instantiate(*bulletTemplate, from, bulletTemplate->transform().rotation());
  if (auto* bullet = copy->GetComponent<EnemyBullet>()) bullet->Shot(direction, from);
}

void TestEnemy::ShowPose() {
  if (body) body->SetActive(isAlive());
  if (corpse) corpse->SetActive(isDead());
}

void TestEnemy::TraceLoss() {
  const int before = traced_;
  traced_ = curLifes;
  Log::Info("{} lost {} lives, {} left", gameObject().name, before - curLifes, curLifes);
}

REGISTER_COMPONENT(TestEnemy, "TestEnemy");
