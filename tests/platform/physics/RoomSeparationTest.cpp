/*
 * Drives crowds of overlapping cubes through the physics step until every body sleeps, then checks
 * where they ended up. StartRooms yields a repeatable start, Separate turns it into damped,
 * constrained bodies and steps them by hand, and the returned Layout is compared pair by pair or
 * against a second run. Side lengths travel separately, through the fixture's `sides`, which
 * matches the most recent Separate call. The last test builds its own two cubes to look at a
 * single free axis.
 */
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/physics/PhysicsFixture.h"

namespace {

struct Layout {
  std::vector<Vector3> positions;
  int steps = 0;
  bool allAsleep = false;
};

/// The floor generator's start: cubes of side 15 to 35 at whole-number points inside a disc of radius 10,
/// the first two exactly on top of each other.
std::vector<std::pair<Vector3, float>> StartRooms(int count) {
  std::vector<std::pair<Vector3, float>> rooms;
  unsigned seed = 12345;
  auto next = [&seed] {
    // Unsigned arithmetic wraps at 2^32 by definition, so the fixed seed gives the same rooms on
    // every run.
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) & 0xffffu;
  };
  for (int i = 0; i < count; ++i) {
    const float side = 15.0f + static_cast<float>(next() % 21);
    Vector3 p;
    do {
      // Braces evaluate left to right, so x takes the earlier draw. The cast to int must precede
      // the - 10, or small draws would wrap round. (6, 8) is kept at exactly 100; (10, 10) gives
      // 200 and is drawn again.
      p = {static_cast<float>(static_cast<int>(next() % 21) - 10), 0, static_cast<float>(static_cast<int>(next() % 21) - 10)};
    } while (p.x * p.x + p.z * p.z > 100);
    rooms.emplace_back(p, side);
  }
  // Needs a count of at least 2.
  rooms[1] = rooms[0];
  return rooms;
}

bool Overlap(const Vector3& a, float sa, const Vector3& b, float sb, float tolerance) {
  // Sides 20 and 30 with tolerance 1 give a reach of 24: centres 23 apart on both axes overlap, 24
  // apart do not. Height is ignored.
  const float reach = (sa + sb) * 0.5f - tolerance;
  return std::fabs(a.x - b.x) < reach && std::fabs(a.z - b.z) < reach;
}

}  // namespace

class RoomSeparationTest : public PhysicsTest {
 protected:
  Layout Separate(int count) {
    const auto start = StartRooms(count);
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < count; ++i) {
      GameObject* go = Make("room" + std::to_string(i), start[static_cast<std::size_t>(i)].first);
      const float side = start[static_cast<std::size_t>(i)].second;
      Box(go, {side, side, side});
      Rigidbody* rb = Body(go);
      rb->SetMass(1);
      rb->SetDrag(50);
      rb->SetConstraints(116);
      bodies.push_back(rb);
    }
    Physics::autoSimulation = false;
    Layout out;
    while (out.steps < 3000 && !out.allAsleep) {
      Physics::Simulate(Time::fixedDeltaTime());
      ++out.steps;
      // Stays true only if the loop below finds no body awake. It stops at the first one awake, so
      // bodies before it have been snapped in this pass and later ones wait. A pass that ends with
      // everything asleep has snapped them all.
      out.allAsleep = true;
      for (Rigidbody* rb : bodies) {
        if (!rb->IsSleeping()) {
          out.allAsleep = false;
          break;
        }
        const Vector3 p = rb->position();
        rb->SetPosition({static_cast<float>(Mathf::RoundToInt(p.x)), 0, static_cast<float>(Mathf::RoundToInt(p.z))});
        EXPECT_TRUE(rb->IsSleeping()) << "snapping a sleeping body must not wake it";
      }
    }
    for (Rigidbody* rb : bodies) out.positions.push_back(rb->transform().position());
    // Replaced on each call, in the same order as the positions.
    sides.clear();
    for (const auto& r : start) sides.push_back(r.second);
    return out;
  }

  std::vector<float> sides;
};

TEST_F(RoomSeparationTest, FiftyRoomsSeparateAndSleep) {
  const Layout layout = Separate(50);
  EXPECT_TRUE(layout.allAsleep) << "after " << layout.steps << " steps";
  for (std::size_t i = 0; i < layout.positions.size(); ++i) {
    EXPECT_EQ(layout.positions[i].y, 0.0f);
    EXPECT_EQ(layout.positions[i].x, std::round(layout.positions[i].x));
    for (std::size_t j = i + 1; j < layout.positions.size(); ++j) {
      // Snapping to whole numbers may bring two rooms up to one unit into each other.
      EXPECT_FALSE(Overlap(layout.positions[i], sides[i], layout.positions[j], sides[j], 1.0f))
          << "rooms " << i << " and " << j;
    }
  }
  EXPECT_NE(layout.positions[0], layout.positions[1]) << "the coincident pair came apart";
}

TEST_F(RoomSeparationTest, TheSameStartGivesTheSameLayout) {
  const Layout first = Separate(50);
  // The old runtime goes before its successor is built, so the two never coexist. `world` pointed
  // into the old one and must be set again before bodies are made.
  runtime.reset();
  runtime = std::make_unique<Runtime>();
  world = &runtime->AddSubsystem<PhysicsWorld>();
  const Layout second = Separate(50);
  EXPECT_EQ(first.steps, second.steps);
  ASSERT_EQ(first.positions.size(), second.positions.size());
  for (std::size_t i = 0; i < first.positions.size(); ++i) {
    EXPECT_EQ(first.positions[i].x, second.positions[i].x) << i;
    EXPECT_EQ(first.positions[i].z, second.positions[i].z) << i;
  }
}

TEST_F(RoomSeparationTest, CoincidentCubesSeparateAlongTheOnlyFreeAxis) {
  // Pushing coincident cubes apart is a three-way tie; it must not be settled along a frozen axis.
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 2; ++i) {
    GameObject* go = Make("cube" + std::to_string(i), {3, 0, 3});
    Box(go, {10, 10, 10});
    Rigidbody* rb = Body(go);
    rb->SetDrag(50);
    rb->SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionY |
                       RigidbodyConstraints::FreezeRotation);
    bodies.push_back(rb);
  }
  Physics::autoSimulation = false;
  for (int i = 0; i < 300; ++i) Physics::Simulate(0.02f);
  // Two half sides of 5 put touching centres 10 apart.
  EXPECT_NEAR(std::fabs(bodies[0]->position().z - bodies[1]->position().z), 10.0f, 0.1f);
  EXPECT_EQ(bodies[0]->position().x, 3.0f);
  EXPECT_EQ(bodies[1]->position().x, 3.0f);
}
