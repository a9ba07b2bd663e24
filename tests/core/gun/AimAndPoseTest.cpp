// Choosing the aim target and moving the marker; the body's pose from the aim and the legs' facing.
#include "core/bullets/KindsFixture.h"
#include "core/gun/AutoAimZone.h"
#include "core/gun/EnemyAimHighlighter.h"
#include "core/hero/BodyRotationAnim.h"
#include "core/hero/PelvisRotationAnim.h"
#include "core/input/InputControl.h"
#include "platform/animation/Animator.h"

using Brimvault::Enemies::EnemyAimHighlighter;

namespace {
class AimTest : public KindsTest {
 protected:
  AutoAimZone* Zone() {
    GameObject* go = GameObject::Create("AimZone");
    // Kept inactive while it is put together, so the zone wakes with its wall mask and marker
    // template already set. The tests expect the marker to exist as soon as this method returns.
    go->SetActive(false);
    go->layer = LayerMask::NameToLayer("Player");
    go->transform().SetPosition({0, 0.5f, 0});
    // Kinematic, so gravity and contacts do not move the sphere from the place the expected
    // directions are measured from.
    go->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* sphere = go->AddComponent<SphereCollider>();
    sphere->SetIsTrigger(true);
    sphere->SetRadius(5);
    auto* zone = go->AddComponent<AutoAimZone>();
    zone->wallMask = Brimvault::Bullet::GetWallMask();
    zone->aimHighlighterPref = content->Template("aim-marker")->GetComponent<EnemyAimHighlighter>();
    go->SetActive(true);
    return zone;
  }
  TestEnemy* Marked(const Vector3& at) {
    TestEnemy* e = Dummy(at);
    // The enemy's own transform serves as its marker point, so the marker's target can be compared
    // directly with the enemy.
    e->aimHighlighterPoint = &e->transform();
    return e;
  }
  bool MarkerOn(const AutoAimZone& zone) const { return zone.aimHighlighter->gameObject().activeSelf(); }
};
}  // namespace

TEST_F(AimTest, TheNearestLivingTargetInSightIsChosenAndMarked) {
  AutoAimZone* zone = Zone();
  ASSERT_TRUE(zone->aimHighlighter);
  EXPECT_FALSE(MarkerOn(*zone)) << "made switched off";
  // At 2 units this is the closest of all, but the wall at x = 1 stands between it and the zone.
  // The others are 3 and 4 units away.
  TestEnemy* hidden = Marked({2, 0, 0});
  WallAt({1, 0.5f, 0}, {0.2f, 2, 1});
  TestEnemy* near = Marked({0, 0, 3});
  TestEnemy* first = Marked({-4, 0, 0});
  // The step lets the first three enter before `second` exists, which fixes the order that later
  // decides between two equal distances.
  Step(1);
  TestEnemy* second = Marked({0, 0, -4});  // as far as `first`, entered later
  Step(1);
  // The hidden enemy is counted too: sight is checked when a target is chosen, not when it enters
  // the list.
  ASSERT_EQ(zone->targetsPool.size(), 4u);

  struct Row {
    const char* what;
    std::function<void()> change;
    Enemy* chosen;  // nullptr: none
    bool markerOn;
  };
  // The rows build on each other: every change stays in force for the rows after it, so their
  // order matters.
  const Row rows[] = {
      {"the nearest is behind a wall", [] {}, near, true},
      {"a dead entry stays but is never chosen", [&] { near->HitPlain(near->curLifes); }, first, true},
      {"equal distance: the first entered", [] {}, first, true},
      {"last chance: the direction, the marker off", [] { SaveMeSystem::isActive = true; }, first, false},
      {"a destroyed entry is gone at the next query",
       [&] {
         SaveMeSystem::isActive = false;
         Destroy(&first->gameObject());
         Step(1);
       },
       second, true},
      {"nothing visible: zero, the old marker off", [&] { second->HitPlain(second->curLifes); }, nullptr, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    r.change();
    // Asked before the marker is checked, because this query is what moves the marker or switches
    // it off.
    const Vector3 d = zone->GetNearDirection();
    EXPECT_EQ(zone->GetNear(), r.chosen ? &r.chosen->transform() : nullptr);
    if (r.chosen) {
      // Measured from the sphere's centre, half a unit up: an enemy at (0, 0, 3) gives (0, -0.5,
      // 3), about (0, -0.16, 0.99) once normalized.
      EXPECT_NEAR(Vector3::Distance(d, (r.chosen->transform().position() - Vector3(0, 0.5f, 0)).normalized()), 0, 1e-5f);
      if (r.markerOn) {
        EXPECT_EQ(zone->aimHighlighter->target.Get(), &r.chosen->transform());
      }
    } else {
      EXPECT_EQ(d, Vector3::zero());
    }
    EXPECT_EQ(MarkerOn(*zone), r.markerOn);
  }
  // Four entered and only the destroyed `first` was dropped, so 4 - 1 = 3 remain.
  EXPECT_EQ(zone->targetsPool.size(), 3u) << "the hidden and the dead ones stay";
  (void)hidden;

  // The marker glides to its target and goes off by itself during the last chance.
  TestEnemy* moving = Marked({0, 0, -2});
  Step(1);
  zone->GetNearDirection();
  ASSERT_TRUE(MarkerOn(*zone));
  StepSeconds(2);
  EXPECT_NEAR(Vector3::Distance(zone->aimHighlighter->transform().position(), moving->transform().position()), 0, 1e-3f);
  SaveMeSystem::isActive = true;
  // No aim query runs here, so the marker has to notice the last chance in its own update.
  Step(1);
  EXPECT_FALSE(MarkerOn(*zone));
  // The flag is static, so it is put back before the marker is needed again.
  SaveMeSystem::isActive = false;

  // A marker whose enemy is destroyed does not stay behind over nothing.
  zone->GetNearDirection();
  ASSERT_TRUE(MarkerOn(*zone));
  Destroy(&moving->gameObject());
  Step(2);
  EXPECT_FALSE(MarkerOn(*zone));
}

TEST_F(AimTest, WithTheWebControlNothingEntersTheList) {
  GameObject* input = GameObject::Create("Input");
  // Set before the zone exists, so the enemy cannot enter under another control type. At 2 units
  // it is well inside the radius of 5.
  input->AddComponent<InputControl>()->controlType = ControlType::Web;
  AutoAimZone* zone = Zone();
  Marked({0, 0, 2});
  Step(2);
  EXPECT_TRUE(zone->targetsPool.empty());
  EXPECT_EQ(zone->GetNearDirection(), Vector3::zero());
}

TEST_F(AimTest, TheBodyScrubsItsRotationByTheAimAndFacesByTheLegs) {
  GameObject* legs = GameObject::Create("Legs");
  auto* pelvis = legs->AddComponent<PelvisRotationAnim>();
  GameObject* bodyGo = GameObject::Create("Body", &legs->transform());
  auto* animator = bodyGo->AddComponent<Animator>();
  animator->SetController(content->Template("hero")->GetComponentInChildren<BodyRotationAnim>(true)->animator->controller());
  auto* body = bodyGo->AddComponent<BodyRotationAnim>();
  body->animator = animator;
  body->pelvis = &legs->transform();
  bodyGo->transform().SetLocalEulerAngles({10, 0, 0});  // only the yaw is replaced
  const Vector3 down(0, -1, 0);

  // The gun turns in its own upright plane: down the screen is -y, up is +y.
  struct Aim {
    Vector3 dir;
    float value;
  };
  // The value is the angle from `down` divided by 180: down is 0 degrees and gives 0, sideways is
  // 90 and gives 0.5, up is 180 and gives 1. It is also the normalized time the animation is set
  // to.
  for (const Aim& a : {Aim{{0, -1, 0}, 0}, Aim{{1, 0, 0}, 0.5f}, Aim{{0, 1, 0}, 1}}) {
    body->SetRotation(a.dir, down);
    EXPECT_NEAR(body->value, a.value, 1e-6f);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "Rotate");
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, a.value, 1e-6f);
  }

  struct Facing {
    bool legsLeft;
    float x;
    float bodyYaw;
  };
  // The body is a child of the legs, so the yaws add up. It stays at 0 when the aim is on the
  // legs' side and turns 180 when it is not: legs right (180) with the aim left (180) make 360,
  // facing left again. An x of 0 counts as right.
  for (const Facing& f : {Facing{true, -1, 0}, Facing{true, 0, 180}, Facing{false, -1, 180}, Facing{false, 1, 0}}) {
    pelvis->SetRotation(f.legsLeft);
    EXPECT_EQ(legs->transform().localEulerAngles().y, f.legsLeft ? 0 : 180);
    body->SetRotation({f.x, 0.5f, 0}, down);
    EXPECT_NEAR(bodyGo->transform().localEulerAngles().y, f.bodyYaw, 1e-4f);
    EXPECT_NEAR(bodyGo->transform().localEulerAngles().x, 10, 1e-4f);
  }

  // Off in the scene: nothing changes.
  const float before = body->value;
  bodyGo->SetActive(false);
  // Straight up would give 1, while the last aim of (1, 0.5) left about 0.65, so a change could
  // not go unnoticed.
  body->SetRotation({0, 1, 0}, down);
  EXPECT_EQ(body->value, before);
}
