/*
 * Checks which trigger and collision notices reach which objects, and in what order. Each test
 * builds objects with the fixture's helpers, attaches recorders that prefix what they hear,
 * advances physics with Step and compares the list that Take hands over and empties. Because whole
 * lists are compared, an extra, absent or reordered notice fails. Setup notices therefore have to
 * be taken before the part under test begins.
 */
#include <stdexcept>

#include "platform/physics/PhysicsFixture.h"

using Notices = std::vector<std::string>;

class TriggerTest : public PhysicsTest {};

// Runs every pairing through apart, touching, still touching and apart again. `other` is made
// before `mover`, and its notice is expected first throughout.
TEST_F(TriggerTest, EnterStayExitForEachKindOfPair) {
  enum Kind { Dynamic, Kinematic, Static };
  struct Case {
    const char* name;
    Kind moverKind;
    bool moverTrigger;
    Kind otherKind;
    bool otherTrigger;
    bool notifies;
  } cases[] = {
      {"dynamic body into a static trigger", Dynamic, false, Static, true, true},
      {"kinematic trigger onto a static collider", Kinematic, true, Static, false, true},
      {"trigger against trigger", Kinematic, true, Dynamic, true, true},
      {"kinematic trigger against kinematic body", Kinematic, true, Kinematic, false, true},
      {"static trigger against static collider", Static, true, Static, false, false},
      {"two solid bodies, no trigger", Kinematic, false, Kinematic, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* other = Make("other", {0, 0, 0});
    Box(other, {2, 2, 2}, c.otherTrigger);
    // Static here means a collider with no Rigidbody at all.
    if (c.otherKind != Static) Body(other, c.otherKind == Kinematic);
    Record(other, "other.");
    GameObject* mover = Make("mover", {10, 0, 0});
    Sphere(mover, 0.5f, c.moverTrigger);
    if (c.moverKind != Static) Body(mover, c.moverKind == Kinematic);
    Record(mover, "mover.");
    Step();
    EXPECT_EQ(Take(), Notices{});
    // The sphere of radius 0.5 now spans x 0 to 1, inside the box's -1 to 1. At x 10 it began at
    // 9.5, well clear. The move goes through the transform, so the step has to pick it up from
    // there.
    mover->transform().SetPosition({0.5f, 0, 0});
    Step();
    const Notices enter = c.notifies ? Notices{"other.Enter:mover", "mover.Enter:other"} : Notices{};
    EXPECT_EQ(Take(), enter);
    Step();
    const Notices stay = c.notifies ? Notices{"other.Stay:mover", "mover.Stay:other"} : Notices{};
    EXPECT_EQ(Take(), stay);
    mover->transform().SetPosition({10, 0, 0});
    Step();
    const Notices exit = c.notifies ? Notices{"other.Exit:mover", "mover.Exit:other"} : Notices{};
    EXPECT_EQ(Take(), exit);
    Destroy(other);
    Destroy(mover);
    // Lets the destroyed pair go and discards whatever that reports, so the next case starts with
    // an empty list.
    Step();
    Take();
  }
}

// The sensor has a collider but no body of its own; the body sits on its parent. The sensor and
// hero are both told about the wall, while the wall is told about the sensor, the collider's own
// object.
TEST_F(TriggerTest, ChildColliderReportsToItsObjectAndItsBodysObject) {
  GameObject* hero = Make("hero", {0, 0, 0});
  Body(hero, true);
  Record(hero, "hero.");
  GameObject* sensor = Make("sensor", {0, 0, 0}, hero);
  Sphere(sensor, 1, true);
  Record(sensor, "sensor.");
  GameObject* wall = Make("wall", {5, 0, 0});
  Box(wall);
  Record(wall, "wall.");
  Step();
  Take();
  // Carries the child sphere along: with radius 1 it reaches x 5, the centre of the wall.
  hero->transform().SetPosition({4, 0, 0});
  Step();
  // Both sides hear it; the side with the older collider first.
  EXPECT_EQ(Take(), (Notices{"sensor.Enter:wall", "hero.Enter:wall", "wall.Enter:sensor"}));
  EXPECT_EQ(sensor->GetComponent<Collider>()->attachedRigidbody(), hero->GetComponent<Rigidbody>());
}

// All three colliders overlap at the origin and two are triggers, so sharing the enemy's body is
// what keeps them silent, even for a grandchild.
TEST_F(TriggerTest, CollidersOfOneBodyNeverNotifyEachOther) {
  GameObject* enemy = Make("enemy", {0, 0, 0});
  Box(enemy);
  Body(enemy);
  Record(enemy, "enemy.");
  GameObject* hitBox = Make("hitbox", {0, 0, 0}, enemy);
  Box(hitBox, {1.5f, 1.5f, 1.5f}, true);
  Record(hitBox, "hitbox.");
  GameObject* grandChild = Make("radar", {0, 0, 0}, hitBox);
  Sphere(grandChild, 3, true);
  Step(5);
  EXPECT_EQ(Take(), Notices{});
}

// Switching off drops the pair without a word, so coming back counts as a new Enter rather than a
// Stay. This holds for a disabled collider and for a deactivated object.
TEST_F(TriggerTest, SwitchingOffGivesNoExitAndSwitchingOnGivesAnEnter) {
  GameObject* zone = Make("zone", {0, 0, 0});
  Box(zone, {4, 4, 4}, true);
  Record(zone, "zone.");
  GameObject* enemy = Make("enemy", {0, 0, 0});
  Collider* body = Sphere(enemy);
  Body(enemy, true);
  Step();
  EXPECT_EQ(Take(), Notices{"zone.Enter:enemy"});

  body->SetEnabled(false);
  Step(2);
  EXPECT_EQ(Take(), Notices{}) << "no exit for a collider switched off";
  body->SetEnabled(true);
  // Enabling reports nothing by itself; the pair is found in the next physics step.
  EXPECT_EQ(Take(), Notices{});
  Step();
  EXPECT_EQ(Take(), Notices{"zone.Enter:enemy"});

  enemy->SetActive(false);
  Step();
  EXPECT_EQ(Take(), Notices{}) << "no exit for a deactivated object";
  enemy->SetActive(true);
  Step();
  EXPECT_EQ(Take(), Notices{"zone.Enter:enemy"});

  Destroy(enemy);
  runtime->Frame(0);  // no physics step: the object goes at the end of this frame
  Step(2);
  EXPECT_EQ(Take(), Notices{}) << "no exit for a destroyed object";
}

TEST_F(TriggerTest, SleepingBodiesKeepTheirStayNotices) {
  GameObject* zone = Make("zone", {0, 0, 0});
  Box(zone, {4, 4, 4}, true);
  Record(zone);
  GameObject* crate = Make("crate", {0, 0, 0});
  Box(crate);
  Rigidbody* rb = Body(crate);
  // Long enough for the resting crate to fall asleep. The Enter and the stays gathered meanwhile
  // are dropped before counting.
  Step(60);
  ASSERT_TRUE(rb->IsSleeping());
  Take();
  Step(5);
  // One Stay for each of the five steps, although the body sleeps through them.
  EXPECT_EQ(Take(), Notices(5, "Stay:crate"));
}

// The zone carries a throwing handler, a disabled recorder and an enabled one. Only the last is
// heard, and the exception turns up in the log instead of leaving Step.
TEST_F(TriggerTest, OnlyActiveEnabledComponentsHearAndHandlerErrorsAreContained) {
  struct Throwing : Component {
    void OnTriggerEnter(Collider&) override { throw std::runtime_error("boom"); }
  };
  GameObject* zone = Make("zone", {0, 0, 0});
  Box(zone, {4, 4, 4}, true);
  zone->AddComponent<Throwing>();
  NoticeRecorder* off = Record(zone, "off.");
  off->SetEnabled(false);
  Record(zone, "on.");
  GameObject* crate = Make("crate", {0, 0, 0});
  Sphere(crate);
  Body(crate, true);
  Step();
  EXPECT_EQ(Take(), Notices{"on.Enter:crate"});
  EXPECT_TRUE(log.Contains("boom"));
}

TEST_F(TriggerTest, LayerMatrixAndLayerChangesFilterPairs) {
  GameObject* radar = Make("radar", {0, 0, 0});
  radar->layer = LayerMask::NameToLayer("PlayerRadar");
  Sphere(radar, 2, true);
  Body(radar, true);
  Record(radar);
  GameObject* enemy = Make("enemy", {0, 0, 0});
  enemy->layer = LayerMask::NameToLayer("Enemy");
  Sphere(enemy);
  Step(2);
  EXPECT_EQ(Take(), Notices{}) << "PlayerRadar meets Player only";
  // Changing the layer of an object already in place is enough: the next step reports an Enter
  // without anything moving.
  enemy->layer = LayerMask::NameToLayer("Player");
  Step();
  EXPECT_EQ(Take(), Notices{"Enter:enemy"});
  // Unlike switching a collider off, this ends the pair with an Exit, given once over the two
  // steps.
  Physics::IgnoreLayerCollision(LayerMask::NameToLayer("PlayerRadar"), LayerMask::NameToLayer("Player"));
  Step(2);
  EXPECT_EQ(Take(), Notices{"Exit:enemy"}) << "ignoring a pair of layers ends their pairs";
  Step();
  EXPECT_EQ(Take(), Notices{});
}

TEST_F(TriggerTest, DispatchSurvivesHandlersThatMoveSwitchAndDestroy) {
  // Acts only when `teleport` enters, so the later Enter from `late` does not set it off again.
  // The recorder is added after this component and still hears about `a`, even though the handler
  // has already moved it away.
  struct Rough : Component {
    Ref<GameObject> teleport, hide, destroy;
    Ref<Collider> enable;
    void OnTriggerEnter(Collider& other) override {
      if (&other.gameObject() != teleport.Get()) return;
      teleport->GetComponent<Rigidbody>()->SetPosition({50, 0, 0});
      hide->SetActive(false);
      Destroy(destroy);
      enable->SetEnabled(true);
    }
  };
  GameObject* zone = Make("zone", {0, 0, 0});
  Box(zone, {4, 4, 4}, true);
  Rough* rough = zone->AddComponent<Rough>();
  Record(zone);
  auto visitor = [&](const char* name) {
    GameObject* go = Make(name, {10, 0, 0});
    Sphere(go);
    Body(go, true);
    return go;
  };
  GameObject* a = visitor("a");
  GameObject* b = visitor("b");
  GameObject* c = visitor("c");
  GameObject* late = Make("late", {0, 0, 0});
  Collider* lateCollider = Sphere(late);
  Body(late, true);
  // Off from the start, so `late` sits inside the zone unnoticed until the handler enables it.
  lateCollider->SetEnabled(false);
  rough->teleport = a;
  rough->hide = b;
  rough->destroy = c;
  rough->enable = lateCollider;
  Step();
  for (GameObject* go : {a, b, c}) go->transform().SetPosition({0, 0, 0});
  Step();
  // a's notice comes first (lowest id); b is switched off and c is being destroyed before theirs.
  EXPECT_EQ(Take(), (Notices{"Enter:a", "Enter:c"}));
  Step();
  // The move made during dispatch shows up one step later as an Exit for `a`, and the newly
  // enabled collider as an Enter. `b` and `c` leave no Exit, since one was deactivated and the
  // other destroyed.
  EXPECT_EQ(Take(), (Notices{"Exit:a", "Enter:late"}));
}

TEST_F(TriggerTest, CollisionEnterAndExitBetweenSolids) {
  GameObject* floor = Make("floor", {0, -1, 0});
  Box(floor, {10, 1, 10});
  Record(floor, "floor.");
  GameObject* ball = Make("ball", {0, 0.2f, 0});
  Sphere(ball);
  Rigidbody* rb = Body(ball, false, true);
  Record(ball, "ball.");
  Step(20);
  // Twenty steps leave one enter a side; resting on the floor adds nothing to the list.
  EXPECT_EQ(Take(), (Notices{"floor.CollisionEnter:ball", "ball.CollisionEnter:floor"}));
  // Lifting the ball ends the contact while both colliders stay enabled, so each side gets an
  // exit.
  rb->SetPosition({0, 5, 0});
  rb->SetUseGravity(false);
  Step(2);
  EXPECT_EQ(Take(), (Notices{"floor.CollisionExit:ball", "ball.CollisionExit:floor"}));
}
