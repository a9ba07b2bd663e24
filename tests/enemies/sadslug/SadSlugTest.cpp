// The slug in a walled room, on its shipped template and controllers: which corpse it heads for, when it
// casts, what a cast revives, and its two animators' contract.
#include <gtest/gtest.h>

#include <algorithm>

#include "enemies/ChestDestroyable.h"
#include "enemies/MobLifeBar.h"
#include "enemies/TestEnemy.h"
#include "enemies/sadslug/SadSlug.h"
#include "enemies/unicorn/Unicorn.h"
#include "enemies/arena/WalledRoom.h"
#include "platform/core/Time.h"

namespace {
class SadSlugTest : public ArenaRoomTest {
 protected:
  SadSlug& MakeSlug(const Vector3& at) { return MakeEnemy<SadSlug>("enemy-sadslug-normal", at); }
  /// A dead enemy that no sense sphere sees; tests list it by hand.
  TestEnemy& MakeCorpse(const Vector3& at, GameObject* parent) {
    GameObject* o = GameObject::Create("Corpse", &parent->transform());
    o->transform().SetPosition(at);
    TestEnemy* e = o->AddComponent<TestEnemy>();
    e->curLifes = 0;
    return *e;
  }
};
}  // namespace

// List order counts. Corpses at (3,0,0) and (0,0,3) are both 3 away, so the later one takes over;
// with the later at 4 the first is kept. A wall costs a later corpse its claim, but never rules
// out the first.
TEST_F(SadSlugTest, HeadsForTheFirstCorpseUnlessALaterOneIsAsNearAndInSight) {
  struct Case {
    const char* what;
    std::vector<Vector3> corpses;  // listed in this order
    std::vector<bool> dead;
    Vector3 wallAt, wallSize;      // a zero size: no wall
    // Index into `corpses`, not a distance rank.
    int chosen;
  };
  // In the third row the wall stands at z 1.5, halfway to the nearer corpse at z 3, so the slug
  // stays with the first one, 4 away in the open.
  const Case cases[] = {
      {"the only corpse, behind a wall", {{4, 0, 0}}, {true}, {2, 1, 0}, {0.2f, 2, 2}, 0},
      {"a nearer one in sight", {{4, 0, 0}, {0, 0, 3}}, {true, true}, {}, {}, 1},
      {"a nearer one behind a wall", {{4, 0, 0}, {0, 0, 3}}, {true, true}, {0, 1, 1.5f}, {2, 2, 0.2f}, 0},
      {"one as near in sight", {{3, 0, 0}, {0, 0, 3}}, {true, true}, {}, {}, 1},
      {"a farther one in sight", {{3, 0, 0}, {0, 0, 4}}, {true, true}, {}, {}, 0},
      {"the living are no corpses", {{1, 0, 0}, {-4, 0, 0}}, {false, true}, {}, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* scene = GameObject::Create("Case");
    SadSlug& slug = MakeSlug({0, 0, 0});
    slug.transform().SetParent(&scene->transform(), true);
    std::vector<TestEnemy*> corpses;
    for (std::size_t i = 0; i < c.corpses.size(); ++i) {
      corpses.push_back(&MakeCorpse(c.corpses[i], scene));
      // MakeCorpse returns a dead enemy, so a living one gets its lives back here, before the slug
      // learns of it.
      if (!c.dead[i]) corpses.back()->curLifes = 2;
      slug.AddEnemy(corpses.back());
    }
    if (c.wallSize != Vector3::zero()) MakeWall(c.wallAt, c.wallSize)->transform().SetParent(&scene->transform(), true);
    Step();
    ASSERT_TRUE(slug.corpsTarget);
    EXPECT_EQ(slug.corpsTarget.Get(), &corpses[static_cast<std::size_t>(c.chosen)]->transform());
    // Slug, corpses and wall all hang under the scene, so one call clears the case; the step lets
    // that frame pass before the next slug is built on the same spot.
    Destroy(scene);
    Step();
  }
}

TEST_F(SadSlugTest, CastsAtOnceBesideACorpseThenWaitsTheCooldownStandingThere) {
  SadSlug& slug = MakeSlug({0, 0, 0});
  // The corpse lies 0.8 away and the reach is 0.1, so a cast revives nothing and the target
  // remains.
  slug.rebirthRadius = 0.1f;  // the corpse stays a corpse, so the slug keeps casting
  slug.AddEnemy(&MakeCorpse({0.8f, 0, 0}, &slug.gameObject()));
  Step();
  EXPECT_TRUE(slug.isCasting) << "the first cast comes as soon as the slug stands beside a corpse";
  Step(3);
  EXPECT_EQ(State(slug, "Body/Main"), "Cast");

  float castEnded = -1, nextCast = -1;
  // Comparing the flag before and after each step finds its two edges: falling is the cast's end,
  // rising is the next cast. The loop stops at the first rise, so both times belong to
  // neighbouring casts; -1 means the edge was not seen within 400 steps.
  for (int i = 0; i < 400 && nextCast < 0; ++i) {
    const bool was = slug.isCasting;
    Step();
    if (was && !slug.isCasting) castEnded = Time::time();
    if (!was && slug.isCasting) nextCast = Time::time();
  }
  ASSERT_GT(castEnded, 0) << "CastIsOver never came";
  ASSERT_GT(nextCast, 0);
  EXPECT_NEAR(nextCast - castEnded, slug.rebirtCooldown, 0.05f);
}

// With a reach of 3, the slug at 0.95 and the unicorn at 2 come back, while the slug at 5 stays
// dead.
TEST_F(SadSlugTest, ACastRevivesTheCorpsesWithinReachOfEachKindAndTheSlugStaysStillUntilItEnds) {
  SadSlug& slug = MakeSlug({0, 0, 0});
  SadSlug& nearSlug = MakeSlug({0.95f, 0, 0});  // beside it, yet not pushing it when it rises
  Unicorn& nearUnicorn = MakeEnemy<Unicorn>("enemy-unicorn-normal", {0, 0, 2});
  SadSlug& farSlug = MakeSlug({-5, 0, 0});
  Steps(3);  // the sense sphere lists them
  // The hits come only after the listing steps, as these enemies must be known to the slug before
  // they turn into corpses.
  for (Enemy* e : std::initializer_list<Enemy*>{&nearSlug, &nearUnicorn, &farSlug}) e->Hit(10, BulletType::Base);
  ASSERT_TRUE(nearSlug.isDead() && nearUnicorn.isDead() && farSlug.isDead());
  EXPECT_FALSE(nearUnicorn.enabled()) << "a dead unicorn switches itself off";

  for (int i = 0; i < 20 && !slug.isCasting; ++i) Step();
  ASSERT_TRUE(slug.isCasting);
  const Vector3 castAt = slug.transform().position();
  Animator& body = *slug.transform().Find("Body/Main")->gameObject().GetComponent<Animator>();
  while (nearSlug.isDead() && Time::time() < 5) Step();
  EXPECT_TRUE(nearSlug.isAlive());
  EXPECT_TRUE(nearUnicorn.isAlive());
  EXPECT_TRUE(nearUnicorn.enabled()) << "a revived unicorn works again";
  EXPECT_TRUE(farSlug.isDead()) << "5 units is beyond the reach of 3";
  EXPECT_TRUE(slug.isCasting) << "the revival comes before the cast's end";
  EXPECT_EQ(State(nearSlug, "Body/Main"), "Idle");
  EXPECT_TRUE(nearSlug.transform().Find("Body/Main")->gameObject().activeSelf());
  EXPECT_FALSE(nearSlug.transform().Find("Body/Death")->gameObject().activeSelf());

  // The limit is a reading of the clock and not a span, so this loop shares its 5 seconds with the
  // wait for the revival above.
  while (slug.isCasting && Time::time() < 5) {
    Step();
    // With no corpse left it would crawl off at once (the risen slug beside it may still nudge it).
    EXPECT_FALSE(body.GetBool("walk")) << "frozen until the cast is over";
  }
  EXPECT_FALSE(slug.isCasting);
  // The far corpse is the one left: the slug sets off for it.
  Steps(10);
  EXPECT_EQ(slug.corpsTarget.Get(), &farSlug.transform());
  // The far corpse lies at x -5, so setting off for it must lower x from where the cast began.
  EXPECT_LT(slug.transform().position().x, castAt.x);
}

TEST_F(SadSlugTest, AChestCountsAsDeadYetIsNoCorpseAndNoCastRevivesIt) {
  SadSlug& slug = MakeSlug({0, 0, 0});
  ChestDestroyable& chest = MakeEnemy<ChestDestroyable>("chest", {1.5f, 0, 0});
  Steps(3);
  // Without this check the test could pass merely because the slug had never noticed the chest.
  ASSERT_TRUE(std::any_of(slug.enemies.begin(), slug.enemies.end(), [&](const Ref<Enemy>& e) { return e.Get() == &chest; }))
      << "the sense sphere lists the chest";
  ASSERT_TRUE(chest.isDead());
  Steps(30);
  EXPECT_FALSE(slug.corpsTarget) << "the slug does not head for the chest";
  EXPECT_FALSE(slug.isCasting);

  // A cast beside a real corpse and the chest brings back the corpse alone.
  SadSlug& fallen = MakeSlug({-1.2f, 0, 0});
  Steps(3);
  fallen.Hit(10, BulletType::Base);
  // A reach of 100 covers the chest too, so distance cannot be what keeps it dead.
  slug.rebirthRadius = 100;
  // Called directly, so the result does not depend on the cast's animation or cooldown.
  slug.RebirthSkill();
  EXPECT_TRUE(fallen.isAlive());
  EXPECT_TRUE(chest.isDead());
  EXPECT_EQ(chest.curLifes, 0);
}

TEST_F(SadSlugTest, DeathLeavesEveryLivingStateAndTheCorpseComesBackLyingAFrameAfterTheRoom) {
  for (const char* state : {"Idle", "Walk", "Cast", "Hit"}) {
    SCOPED_TRACE(state);
    SadSlug& slug = MakeSlug({0, 0, 0});
    Step();
    // Play puts the animator straight into the state, so the killing hit arrives there without the
    // slug having to act its way to it.
    slug.transform().Find("Body/Main")->gameObject().GetComponent<Animator>()->Play(state);
    slug.Hit(10, BulletType::Base);
    // The body must be off within the Hit call itself, before any step; the death animator gets
    // one step to enter Dying.
    EXPECT_FALSE(slug.transform().Find("Body/Main")->gameObject().activeSelf());
    Step();
    EXPECT_EQ(State(slug, "Body/Death"), "Dying");
    Destroy(&slug.gameObject());
    Step();
  }

  SadSlug& slug = MakeSlug({0, 0, 0});
  Step();
  slug.Hit(10, BulletType::Base);
  Steps(60);
  ASSERT_EQ(State(slug, "Body/Death"), "Corpse");
  // Switching the object off and on is what could restart its animators. The two objects are
  // checked after one step and the Corpse pose after a second.
  slug.gameObject().SetActive(false);  // the room goes dark and the hero comes back
  slug.gameObject().SetActive(true);
  Step();
  EXPECT_FALSE(slug.transform().Find("Body/Main")->gameObject().activeSelf());
  EXPECT_TRUE(slug.transform().Find("Body/Death")->gameObject().activeSelf());
  Step();
  EXPECT_EQ(State(slug, "Body/Death"), "Corpse") << "no dying again on a revisit";
}

TEST_F(SadSlugTest, TheSlugAndTheUnicornCarryTheEnemySoundTheLifeBarAndThePoison) {
  for (const char* name : {"enemy-sadslug-normal", "enemy-sadslug-armored", "enemy-unicorn-normal", "enemy-unicorn-armored"}) {
    SCOPED_TRACE(name);
    Enemy& e = MakeEnemy<Enemy>(name, {0, 0, 0});
    Step();
    EXPECT_TRUE(e.sfx) << "the enemy's own sound source";
    EXPECT_TRUE(e.poisonController);
    ASSERT_TRUE(e.lifeBar);
    EXPECT_FALSE(e.lifeBar->gameObject().activeSelf());
    // One point leaves each of the four alive, so the bar appears; the 10 that follow kill, so the
    // same bar must go.
    e.Hit(1, BulletType::Base);
    EXPECT_TRUE(e.lifeBar->gameObject().activeSelf()) << "a hit that spares shows the bar";
    e.Hit(10, BulletType::Base);
    EXPECT_FALSE(e.lifeBar->gameObject().activeSelf()) << "death hides it";
    Destroy(&e.gameObject());
    Step();
  }
}
