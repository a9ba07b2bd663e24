/*
 * Checks rays, sphere sweeps and overlaps: which colliders they report, at what distance and in
 * what order. Scenes are built with the fixture's helpers and, but for one test, queried without a
 * single step, so a query must itself pick up new objects, moves and changed sizes. Expected
 * distances follow from the geometry of each scene.
 */
#include "platform/physics/PhysicsFixture.h"

class QueryTest : public PhysicsTest {};

TEST_F(QueryTest, RayFromInsideSkipsThatColliderAndReportsTheNext) {
  GameObject* room = Make("room", {0, 0, 0});
  BoxCollider* inside = Box(room, {2, 2, 2});
  GameObject* wall = Make("wall", {5, 0, 0});
  BoxCollider* far = Box(wall, {1, 4, 4});
  RaycastHit hit;
  // The direction has length 2 but distances are in world units: the wall's near face is at 5 -
  // 0.5 = 4.5, not 2.25.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {2, 0, 0}, hit));
  EXPECT_EQ(hit.collider, far);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
  EXPECT_EQ(hit.point, Vector3(4.5f, 0, 0));
  EXPECT_EQ(hit.normal, Vector3(-1, 0, 0));
  EXPECT_EQ(hit.transform, &wall->transform());
  // The limit ends 0.1 short of the wall's face.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {2, 0, 0}, 4.4f));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::zero())) << "no direction, no hit";
  // From x = -3 the room lies ahead, with its face at -1, so the collider skipped above is now the
  // first hit, 2 away. The wall follows at 7.5.
  const auto all = Physics::RaycastAll({-3, 0, 0}, Vector3::right());
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].collider, inside);
  EXPECT_NEAR(all[0].distance, 2.0f, 1e-5f);
}

TEST_F(QueryTest, HitsOnRotatedAndScaledShapes) {
  struct Case {
    const char* name;
    Vector3 origin, direction;
    float distance;
  } cases[] = {
      {"sphere scaled by 2", {-10, 0, 0}, {1, 0, 0}, 9},
      {"capsule along z", {0, 10, 20}, {0, -1, 0}, 9.5f},
      {"box turned 45 degrees", {20, 0, -10}, {0, 0, 1}, 10 - std::sqrt(2.0f)},
  };
  GameObject* s = Make("sphere", {0, 0, 0});
  // The scale makes the radius 1, so a ray from x = -10 travels 9.
  s->transform().SetLocalScale({2, 2, 2});
  Sphere(s, 0.5f);
  GameObject* c = Make("capsule", {0, 0, 20});
  auto* cap = c->AddComponent<CapsuleCollider>();
  cap->SetRadius(0.5f);
  cap->SetHeight(4);
  // Direction 2 lays the capsule along z, so the ray from above meets its side at y = 0.5 after
  // 9.5. An upright capsule would be met sooner, at its tip.
  cap->SetDirection(2);
  GameObject* b = Make("box", {20, 0, 0});
  // The turn points an edge at the ray. Half the diagonal of a 2 by 2 square is the root of 2, so
  // the distance is about 8.586.
  b->transform().SetRotation(Quaternion::Euler(0, 45, 0));
  Box(b, {2, 2, 2});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(k.origin, k.direction, hit, 100));
    EXPECT_NEAR(hit.distance, k.distance, 1e-4f);
  }
}

TEST_F(QueryTest, SphereCastAllListsStartOverlapsAtZeroThenByDistanceAndId) {
  GameObject* nearA = Make("nearA", {1, 0, 0});
  Collider* a = Box(nearA);
  GameObject* nearB = Make("nearB", {-1, 0, 0});
  Collider* b = Sphere(nearB);
  GameObject* twinA = Make("twinA", {0, 0, 10});
  Collider* t1 = Box(twinA);
  GameObject* twinB = Make("twinB", {0, 0, 10});
  Collider* t2 = Box(twinB);
  GameObject* mid = Make("mid", {0, 0, 6});
  Collider* m = Sphere(mid);

  // The sphere of radius 1 already overlaps nearA and nearB. It touches mid after 6 - 0.5 - 1 =
  // 4.5 and the twins after 10 - 0.5 - 1 = 8.5. The length of the direction again does not count.
  const auto hits = Physics::SphereCastAll({0, 0, 0}, 1, {0, 0, 2}, 20);
  ASSERT_EQ(hits.size(), 5u);
  EXPECT_EQ(hits[0].collider, a);
  EXPECT_EQ(hits[1].collider, b);
  EXPECT_EQ(hits[0].distance, 0.0f);
  EXPECT_EQ(hits[1].distance, 0.0f);
  // An overlap at the start has no surface that was run into, so the normal is the unit cast
  // direction reversed.
  EXPECT_EQ(hits[1].normal, Vector3(0, 0, -1));
  EXPECT_EQ(hits[2].collider, m);
  EXPECT_NEAR(hits[2].distance, 4.5f, 1e-4f);
  // The point lies on the surface that was hit, 6 - 0.5, not at the centre of the moving sphere.
  EXPECT_EQ(hits[2].point, Vector3(0, 0, 5.5f));
  EXPECT_EQ(hits[3].collider, t1) << "equal distances go by collider id";
  EXPECT_EQ(hits[4].collider, t2);
  EXPECT_NEAR(hits[3].distance, 8.5f, 1e-4f);

  RaycastHit first;
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 1, {0, 0, 1}, first, 20));
  EXPECT_EQ(first.collider, m) << "a single cast leaves out what it overlaps at the start";
}

TEST_F(QueryTest, SphereSweepAgainstBoxEdgesAndCorners) {
  GameObject* go = Make("box", {0, 0, 0});
  Box(go, {2, 2, 2});
  struct Case {
    Vector3 origin, direction;
    // A distance of -1 stands for no hit. At height 1.3 the centre is 0.3 above the top, so the
    // edge is touched when the gap along x is the root of 0.25 - 0.09, 0.4, giving 3.6. At 1.6 the
    // centre is 0.6 above, more than the radius.
    float radius, distance;
  } cases[] = {
      {{-5, 0, 0}, {1, 0, 0}, 0.5f, 3.5f},                                    // face
      {{-5, 1.3f, 0}, {1, 0, 0}, 0.5f, 4.0f - std::sqrt(0.25f - 0.09f)},      // over an edge
      {{-5, 1.6f, 0}, {1, 0, 0}, 0.5f, -1},                                   // passes above it
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    const bool found = Physics::SphereCast(c.origin, c.radius, c.direction, hit, 20);
    ASSERT_EQ(found, c.distance >= 0);
    if (found) {
      EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    }
  }
}

TEST_F(QueryTest, LayerMaskAndTriggerChoiceFilter) {
  const int enemy = LayerMask::NameToLayer("Enemy");
  GameObject* hitBox = Make("hitbox", {0, 0, 3});
  hitBox->layer = enemy;
  Collider* trigger = Box(hitBox, {1, 1, 1}, true);
  GameObject* wall = Make("wall", {0, 0, 6});
  wall->layer = LayerMask::NameToLayer("MainWall");
  Collider* solid = Box(wall);
  struct Case {
    int mask;
    QueryTriggerInteraction triggers;
    // Matters for UseGlobal only. The Ignore row and the unmasked Collide row set it against their
    // own choice to show that the explicit choice wins.
    bool globalHitsTriggers;
    Collider* first;
  } cases[] = {
      {Physics::kAllLayers, QueryTriggerInteraction::UseGlobal, true, trigger},
      {Physics::kAllLayers, QueryTriggerInteraction::UseGlobal, false, solid},
      {Physics::kAllLayers, QueryTriggerInteraction::Ignore, true, solid},
      {Physics::kAllLayers, QueryTriggerInteraction::Collide, false, trigger},
      {LayerMask::GetMask("Enemy"), QueryTriggerInteraction::UseGlobal, true, trigger},
      {LayerMask::GetMask("MainWall", "RicochetElement"), QueryTriggerInteraction::UseGlobal, true, solid},
      {LayerMask::GetMask("Player"), QueryTriggerInteraction::Collide, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mask << " " << static_cast<int>(c.triggers) << " " << c.globalHitsTriggers);
    Physics::queriesHitTriggers = c.globalHitsTriggers;
    RaycastHit hit;
    const bool found = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, c.mask, c.triggers);
    EXPECT_EQ(found ? hit.collider : nullptr, c.first);
    // Reaches from z = 2.5 to 6.5 and so touches both boxes. The trigger was made first and is
    // listed first, so front() shows whether the filter let it through.
    const auto overlaps = Physics::OverlapSphere({0, 0, 4.5f}, 2, c.mask, c.triggers);
    EXPECT_EQ(overlaps.empty() ? nullptr : overlaps.front(), c.first);
  }
  // The switch is static, so a value left by the last case would reach other tests.
  Physics::queriesHitTriggers = true;
  wall->layer = enemy;
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 4.5f}, 2, LayerMask::GetMask("Enemy")).size(), 2u)
      << "a layer change counts at once";
}

TEST_F(QueryTest, QueriesSeeTeleportsAndCollidersEnabledEarlierInTheFrame) {
  GameObject* crate = Make("crate", {0, 0, 0});
  Collider* crateCollider = Box(crate);
  Rigidbody* rb = Body(crate);
  GameObject* door = Make("door", {0, 0, 10});
  Collider* doorCollider = Box(door);
  // Disabled before the frame, so that enabling it later has to be noticed by the ray with no step
  // between.
  doorCollider->SetEnabled(false);
  Step();
  EXPECT_TRUE(Physics::CheckSphere({0, 0, 0}, 0.1f));

  rb->SetPosition({20, 0, 0});
  // The old place must be empty at once too, not only the new one filled.
  EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.1f));
  EXPECT_EQ(Physics::OverlapSphere({20, 0, 0}, 0.1f), std::vector<Collider*>{crateCollider});
  // The same jump made through the transform instead of the body must be seen as well.
  crate->transform().SetPosition({30, 0, 0});
  EXPECT_EQ(Physics::OverlapSphere({30, 0, 0}, 0.1f), std::vector<Collider*>{crateCollider});

  doorCollider->SetEnabled(true);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider, doorCollider);
  // Half of 4 brings the near face from 9.5 to 8.
  static_cast<BoxCollider*>(doorCollider)->SetSize({1, 1, 4});
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 8.0f, 1e-5f) << "a size change counts at once";
}

TEST_F(QueryTest, OverlapsAreListedByColliderIdWithBodyAndTransformOfTheBody) {
  GameObject* enemy = Make("enemy", {0, 0, 0});
  Rigidbody* rb = Body(enemy, true);
  GameObject* hitBox = Make("hitbox", {0, 0, 1}, enemy);
  Collider* child = Box(hitBox, {1, 1, 1}, true);
  Collider* own = Sphere(enemy);
  GameObject* post = Make("post", {1, 0, 0});
  auto* capsule = post->AddComponent<CapsuleCollider>();
  // The order is that of creation, whether a collider sits on the body, on a child of it or on an
  // object without one. The child is a trigger and is listed because triggers count by default.
  EXPECT_EQ(Physics::OverlapBox({0, 0, 0}, {2, 2, 2}), (std::vector<Collider*>{child, own, capsule}));
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 2), (std::vector<Collider*>{child, own, capsule}));
  EXPECT_EQ(Physics::OverlapBox({0, 0, 3}, {0.4f, 0.4f, 0.4f}), std::vector<Collider*>{});
  RaycastHit hit;
  // Coming from z = 5 the ray meets the child's face at 1.5 before the enemy's own sphere at 0.5.
  ASSERT_TRUE(Physics::Raycast({0, 0, 5}, {0, 0, -1}, hit));
  EXPECT_EQ(hit.collider, child);
  EXPECT_EQ(hit.rigidbody, rb);
  // The hit gives the transform of the object with the body, although the collider sits on its
  // child.
  EXPECT_EQ(hit.transform, &enemy->transform());
  // Bounds are in world space: the child's centre at z = 1 less half its size.
  EXPECT_EQ(child->bounds().min(), Vector3(-0.5f, -0.5f, 0.5f));
}
