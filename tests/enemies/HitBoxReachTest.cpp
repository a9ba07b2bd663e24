// The hero's bullets fly level at its muzzle's height: every shipped enemy and the chest must be hittable
// there, beside its middle, and not only at its feet.
#include <algorithm>
#include <string>

#include "core/gun/DoubleBarrel.h"
#include "platform/physics/Physics.h"
#include "support/PlayField.h"

namespace {
using HitBoxReachTest = PlayFieldTest;
}  // namespace

TEST_F(HitBoxReachTest, EveryShippedKindIsHitWhereTheHerosBulletsFly) {
  GameObject* hero = Make("hero", {0, 0.05f, -20});
  Steps(1);
  const DoubleBarrel* gun = hero->GetComponentInChildren<DoubleBarrel>();
  ASSERT_TRUE(gun && gun->muzzle);
  const float flight = gun->muzzle->position().y;
  const auto* trigger = content->Template("bullet-base")->GetComponent<SphereCollider>();
  ASSERT_TRUE(trigger);
  const float bulletRadius = trigger->radius();
  const int enemyLayer = LayerMask::GetMask("Enemy");

  for (const char* kind : {"enemy-slytherin-normal", "enemy-tank-normal", "enemy-sweety-normal",
                           "enemy-angrybrain-normal", "enemy-slowboat-normal", "enemy-sadslug-normal",
                           "enemy-unicorn-normal", "enemy-tank-armored", "chest"}) {
    SCOPED_TRACE(kind);
    GameObject* enemy = Make(kind, {0, 0.05f, 0});
    Steps(1);
    Transform* boxObject = enemy->transform().Find("HitBox");
    ASSERT_TRUE(boxObject);
    Collider* box = boxObject->gameObject().GetComponent<Collider>();
    ASSERT_TRUE(box);
    box->SetEnabled(true);  // a slytherin may start below ground with its hit box off
    Steps(1);
    // A bullet passing half a unit to the side of the middle, at its flight height, touches the hit box.
    const auto touched = Physics::OverlapSphere({0.5f, flight, 0}, bulletRadius, enemyLayer,
                                                QueryTriggerInteraction::Collide);
    EXPECT_NE(std::find(touched.begin(), touched.end(), box), touched.end())
        << "bullets fly at y " << flight << " and miss it";
    Destroy(enemy);
    Steps(1);
  }
}
