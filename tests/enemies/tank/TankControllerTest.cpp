// The tank's shipped animator controller against what its code needs: the attack clip fires its shot
// event at speed 1 within the clip's length, a death swaps the hull for the wreck before any later event,
// and the wreck is still there when its room lights again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/EnemyBullet.h"
#include "enemies/PlayerRadar.h"
#include "enemies/tank/Tank.h"
#include "enemies/tank/TankAnimController.h"
#include "platform/animation/Animator.h"
#include "platform/content/Assets.h"
#include "platform/content/TypeRegistry.h"
#include "../WalledRoom.h"
#include "support/ContentFolder.h"

namespace {
/// Writes down the tank's clip events as they arrive.
class TankEventLog : public Component {
 public:
  std::vector<std::string> events;
  void ShotNow() { events.push_back("ShotNow"); }
  void Handle_DoSplash() { events.push_back("Handle_DoSplash"); }
  void PlaySFX(int) { events.push_back("PlaySFX"); }
  static void Describe(Fields<TankEventLog>& f) {
    f.Bind("ShotNow", &TankEventLog::ShotNow);
    f.Bind("Handle_DoSplash", &TankEventLog::Handle_DoSplash);
    f.Bind("PlaySFX", &TankEventLog::PlaySFX);
  }
};
REGISTER_COMPONENT(TankEventLog, "TankEventLog");

class TankControllerTest : public WalledRoomTest {};
}  // namespace

TEST_F(TankControllerTest, TheAttackFiresOnceAtSpeedOneWithinItsClip) {
  GameObject* go = GameObject::Create("Hull");
  Animator* anim = go->AddComponent<Animator>();
  anim->SetController(Assets::Get<AnimatorController>("tank"));
  auto* events = go->AddComponent<TankEventLog>();
  const float length = anim->GetClipLength("attack");
  ASSERT_GT(length, 0);
  for (bool walking : {false, true}) {
    anim->SetController(anim->controller());
    anim->SetBool("walk", walking);
    Step(2);
    events->events.clear();
    anim->SetTrigger("attack");
    float firedAt = -1;
    for (float t = 0; t < length + 0.5f; t += 0.02f) {
      Step(1);
      if (firedAt < 0 && !events->events.empty()) firedAt = t;
    }
    EXPECT_EQ(events->events, (std::vector<std::string>{"ShotNow", "Handle_DoSplash", "PlaySFX"})) << walking;
    EXPECT_GT(firedAt, 0);
    EXPECT_LT(firedAt, length);
    anim->SetTrigger("attack");
    Step(1);
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo().speed, 1) << "the attack's lock is the clip's raw length";
  }
}

TEST_F(TankControllerTest, ADeathDuringTheAttackFiresNothingAndTheWreckStays) {
  Control& hero = MakeHero({6, 0, 8});
  Tank& tank = Spawn<Tank>("enemy-tank-normal", {0, 0, 0});
  tank.playerRadar->gameObject().SetActive(false);
  tank.SetTargetImmediately(&hero.transform());
  ASSERT_TRUE(RunUntil([&] { return tank.isAttacking; }, 2.1f));
  tank.Hit(tank.lifes, BulletType::Base);
  StepSeconds(1);
  EXPECT_TRUE(Live<TankBullet>().empty()) << "the attack's shot event came after the death";
  EXPECT_TRUE(tank.anim->deathFX->activeSelf());
  EXPECT_FALSE(tank.anim->mainAnim->gameObject().activeSelf());

  // The room goes dark and lights again: the wreck is back one frame later, and stays.
  tank.gameObject().SetActive(false);
  tank.gameObject().SetActive(true);
  Step(1);
  EXPECT_TRUE(tank.anim->deathFX->activeSelf());
  EXPECT_FALSE(tank.anim->mainAnim->gameObject().activeSelf());
  StepSeconds(1);
  EXPECT_TRUE(tank.anim->deathFX->activeSelf());
  EXPECT_FALSE(tank.anim->mainAnim->gameObject().activeSelf());

  // A living tank comes back with its hull.
  Tank& alive = Spawn<Tank>("enemy-tank-normal", {30, 0, 0});
  Step(2);
  alive.gameObject().SetActive(false);
  alive.gameObject().SetActive(true);
  Step(2);
  EXPECT_FALSE(alive.anim->deathFX->activeSelf());
  EXPECT_TRUE(alive.anim->mainAnim->gameObject().activeSelf());
}

namespace {
class TankContentTest : public ContentFolderTest {};
}  // namespace

TEST_F(TankContentTest, AMissingBulletOrMineTemplateIsAFaultNamingIt) {
  Write("templates/no-bullet.json", R"({"name": "T", "components": [{"type": "Tank"}]})");
  EXPECT_NE(TemplateError("no-bullet").find("no-bullet.json: 'T' > Tank.bulletPref"), std::string::npos)
      << TemplateError("no-bullet");
  Write("templates/bullet.json", R"({"name": "B", "components": [{"type": "Rigidbody"}, {"type": "TankBullet"}]})");
  Write("templates/no-mine.json", R"({"name": "T", "components": [{"type": "Tank", "bulletPref": "@bullet"}]})");
  EXPECT_NE(TemplateError("no-mine").find("Tank.minePref"), std::string::npos) << TemplateError("no-mine");
}
