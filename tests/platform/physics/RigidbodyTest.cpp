/*
 * Checks how settings and requests on a Rigidbody turn into motion: moves, forces, drag, gravity,
 * frozen axes, sleep and teleports. Each test builds a body with the fixture's helpers, writes to
 * it, steps, and reads back velocity or position. Expected values are worked out by hand from the
 * step length. Tests that loop over cases destroy the object and step once before the next, since
 * every case starts at the origin.
 */
#include <cmath>

#include "platform/physics/PhysicsFixture.h"

namespace {
// The length of one physics step in seconds; the expected velocities hold only while the runtime
// uses the same.
constexpr float kStep = 0.02f;
}

class RigidbodyTest : public PhysicsTest {};

TEST_F(RigidbodyTest, KinematicMovePositionTakesTheLastRequestAtTheNextStep) {
  GameObject* go = Make("mover", {0, 0, 0});
  Sphere(go);
  Rigidbody* rb = Body(go, true);
  // Two frames of 0.01 s share one physics step of 0.02 s.
  rb->MovePosition({1, 0, 0});
  rb->MovePosition({2, 0, 3});
  runtime->Frame(0.01f);
  EXPECT_EQ(rb->position(), Vector3(0, 0, 0)) << "no step yet: the body has not moved";
  rb->MovePosition({4, 0, 0});
  // The second 0.01 s completes a step. The request made just before it has replaced both earlier
  // ones, so the body goes straight to 4.
  runtime->Frame(0.01f);
  EXPECT_EQ(rb->position(), Vector3(4, 0, 0));
  EXPECT_EQ(go->transform().position(), Vector3(4, 0, 0));
  Step(3);
  EXPECT_EQ(rb->position(), Vector3(4, 0, 0)) << "a request is used once";
}

TEST_F(RigidbodyTest, KinematicSweepPushesADynamicBody) {
  GameObject* pusher = Make("pusher", {0, 0, 0});
  Box(pusher);
  Rigidbody* kin = Body(pusher, true);
  GameObject* crate = Make("crate", {1.2f, 0, 0});
  Box(crate);
  Body(crate);
  // The target advances 0.05 per step and ends at 1.0, which puts the pusher's face at 1.5. The
  // crate's near face starts at 0.7, so the pusher closes the gap and then has to carry it along.
  for (int i = 1; i <= 20; ++i) {
    kin->MovePosition({0.05f * static_cast<float>(i), 0, 0});
    Step();
  }
  EXPECT_GT(crate->transform().position().x, 1.5f);
  // The contact must not hold a kinematic body back from its target.
  EXPECT_NEAR(pusher->transform().position().x, 1.0f, 1e-5f);
}

TEST_F(RigidbodyTest, ConstraintFlagsFreezeWhatTheySay) {
  struct Case {
    // A set of bits: 2, 4 and 8 freeze movement along x, y and z; 16, 32 and 64 freeze turning. So
    // 116 is 4 + 112. The last case freezes one turning axis only and the body still rotates.
    int flags;
    bool xMoves, yMoves, zMoves, rotates;
  } cases[] = {
      {0, true, true, true, true},
      {116, true, false, true, false},  // position y + every rotation
      {112, true, true, true, false},   // every rotation
      {2 | 8 | 32, false, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    GameObject* go = Make("body", {0, 0, 0});
    Box(go);
    Rigidbody* rb = Body(go, false, true);
    rb->SetConstraints(c.flags);
    // Velocities and impulses act on all three axes, so one that stays still does so because of
    // its flag. In 10 steps, 0.2 s, a speed of 3 alone covers 0.6, well over the 0.1 asked for
    // below.
    rb->SetVelocity({3, 5, 4});
    rb->SetAngularVelocity({1, 2, 3});
    rb->AddForce({10, 10, 10}, ForceMode::Impulse);
    rb->AddTorque({5, 5, 5}, ForceMode::Impulse);
    Step(10);
    const Vector3 p = go->transform().position();
    EXPECT_EQ(std::fabs(p.x) > 0.1f, c.xMoves);
    EXPECT_EQ(std::fabs(p.y) > 0.1f, c.yMoves);
    EXPECT_EQ(std::fabs(p.z) > 0.1f, c.zMoves);
    EXPECT_EQ(Quaternion::Angle(go->transform().rotation(), Quaternion::identity()) > 1.0f, c.rotates);
    if (!c.yMoves) {
      EXPECT_EQ(p.y, 0.0f) << "frozen exactly";
    }
    Destroy(go);
    Step();
  }
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityAsDefined) {
  struct Case {
    ForceMode mode;
    // The impulse is divided by the mass, 8 / 4 = 2, and the velocity change is not. Force and
    // acceleration act for one step: 2 * 0.02 = 0.04 and 8 * 0.02 = 0.16.
    Vector3 expected;  // velocity after one step, mass 4, argument (8, 0, 0)
  } cases[] = {
      {ForceMode::Impulse, {2, 0, 0}},
      {ForceMode::VelocityChange, {8, 0, 0}},
      {ForceMode::Force, {8.0f / 4 * kStep, 0, 0}},
      {ForceMode::Acceleration, {8 * kStep, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    GameObject* go = Make("body", {0, 0, 0});
    Sphere(go);
    Rigidbody* rb = Body(go);
    rb->SetMass(4);
    rb->SetAngularDrag(0);
    rb->AddForce({8, 0, 0}, c.mode);
    Step();
    EXPECT_NEAR(rb->velocity().x, c.expected.x, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, 0, 1e-6f);
    Destroy(go);
    Step();
  }
}

TEST_F(RigidbodyTest, GravityOnAndOff) {
  GameObject* falling = Make("falling", {0, 0, 0});
  Sphere(falling);
  Rigidbody* a = Body(falling, false, true);
  GameObject* floating = Make("floating", {10, 0, 0});
  Sphere(floating);
  Rigidbody* b = Body(floating, false, false);
  Step(50);
  EXPECT_NEAR(a->velocity().y, -9.81f, 1e-3f);
  // The exact fall in 1 s is 4.905. Adding up 50 steps, with the velocity updated first, gives
  // about 5.0, which the tolerance of 0.15 allows.
  EXPECT_NEAR(falling->transform().position().y, -0.5f * 9.81f, 0.15f);
  EXPECT_EQ(b->velocity(), Vector3::zero());
  EXPECT_EQ(floating->transform().position(), Vector3(10, 0, 0));

  // Switched at run time.
  a->SetUseGravity(false);
  b->SetUseGravity(true);
  const float va = a->velocity().y;
  Step(10);
  // With gravity off the body keeps its speed; it does not stop.
  EXPECT_NEAR(a->velocity().y, va, 1e-4f);
  // 10 steps of gravity give about -1.96.
  EXPECT_LT(b->velocity().y, -1.0f);
}

TEST_F(RigidbodyTest, DragDividesVelocityEachStep) {
  GameObject* go = Make("body", {0, 0, 0});
  Sphere(go);
  Rigidbody* rb = Body(go);
  rb->SetDrag(10);
  rb->SetVelocity({12, 0, 0});
  Step();
  // 12 / 1.2 = 10. Drag is a division per step, where a smooth decay would give about 9.82.
  EXPECT_NEAR(rb->velocity().x, 12 / (1 + kStep * 10), 1e-3f);
}

TEST_F(RigidbodyTest, KinematicSwitchedAtRunTime) {
  GameObject* go = Make("body", {0, 0, 0});
  Sphere(go);
  Rigidbody* rb = Body(go, false, true);
  Step(10);
  const float y = go->transform().position().y;
  EXPECT_LT(y, -0.05f);
  rb->SetIsKinematic(true);
  Step(10);
  // Exact equality: the falling speed it had must not carry a kinematic body any further.
  EXPECT_EQ(go->transform().position().y, y);
  rb->SetIsKinematic(false);
  Step(10);
  EXPECT_LT(go->transform().position().y, y - 0.05f);
}

TEST_F(RigidbodyTest, SleepingAndWaking) {
  GameObject* go = Make("body", {0, 0, 0});
  Box(go);
  Rigidbody* rb = Body(go);
  EXPECT_FALSE(rb->IsSleeping()) << "new bodies start awake";
  // With no gravity and no push the body is at rest, and 0.6 s is enough for it to fall asleep.
  Step(30);
  EXPECT_TRUE(rb->IsSleeping());

  rb->SetPosition({5, 0, 0});
  EXPECT_EQ(go->transform().position(), Vector3(5, 0, 0));
  go->transform().SetPosition({6, 0, 0});
  Step();
  EXPECT_TRUE(rb->IsSleeping()) << "writing the position does not wake the body";
  EXPECT_EQ(rb->position(), Vector3(6, 0, 0));

  rb->WakeUp();
  EXPECT_FALSE(rb->IsSleeping());
  rb->Sleep();
  EXPECT_TRUE(rb->IsSleeping());
  rb->AddForce({1, 0, 0}, ForceMode::VelocityChange);
  // Read without a step: the force wakes the body at the call.
  EXPECT_FALSE(rb->IsSleeping());
}

TEST_F(RigidbodyTest, TeleportIsSeenBeforeTheNextStepAndBodiesAddedLaterWork) {
  GameObject* wall = Make("wall", {0, 0, 0});
  Box(wall, {1, 10, 10});
  GameObject* go = Make("late", {-10, 0, 0});
  Sphere(go);
  Step(2);
  Rigidbody* rb = Body(go);  // added at run time to an object that already has a collider
  rb->SetVelocity({10, 0, 0});
  // 2 s at speed 10 would carry the sphere to x = 10. The wall's face at -0.5 and the radius of
  // 0.5 stop its centre near -1.
  Step(100);
  EXPECT_LT(go->transform().position().x, -0.9f) << "stopped by the wall";
  EXPECT_GT(go->transform().position().x, -1.2f);
  // The jump leads across the wall, which must not catch the body on the way.
  rb->SetPosition({5, 0, 0});
  rb->SetVelocity({0, 0, 0});
  Step();
  EXPECT_NEAR(go->transform().position().x, 5, 1e-4f) << "no sweep along the jump";
}
