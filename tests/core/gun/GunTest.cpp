// The gun: shots from the muzzle, the wall test, the dry shot, picking bullets up, the last chance's
// single shot, and aiming.
#include "core/gun/GunFixture.h"

#include "core/gun/AutoAimZone.h"
#include "core/gun/HandGun.h"
#include "core/input/GamepadInput.h"
#include "core/input/InputControl.h"
#include "core/input/UIGamepad.h"
#include "core/screens/ActivatedItemTrigger.h"
#include "dungeon/Wall.h"
#include "interface/GameplayCanvas.h"
#include "interface/popups/RunEndPopups.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputSubsystem.h"
#include "progression/LastChanceScreen.h"

using namespace Brimvault;

namespace {
constexpr float kStep = 0.02f;

// Kinematic, so neither gravity nor contacts move the hero and it stays where a test puts it. The
// tag and the layer mark it as the player.
GameObject* Hero(const Vector3& at) {
  GameObject* hero = GameObject::Create("Hero");
  hero->tag = "Player";
  hero->layer = LayerMask::NameToLayer("Player");
  hero->transform().SetPosition(at);
  hero->AddComponent<Rigidbody>()->SetIsKinematic(true);
  hero->AddComponent<SphereCollider>()->SetRadius(0.4f);
  return hero;
}
}  // namespace

// Follows both bullets through hidden, flying, lying and picked up. Only a hidden bullet can be
// fired, and only real shots are counted by the analytics; the dry clicks in between leave the
// count alone.
TEST_F(GunTest, ShotsTakeTheHiddenBulletsInTurnThenOnlyClickDry) {
  Arm(/*speed*/ 5, /*range*/ 0.5f);
  Floor();
  auto* analytics = GameObject::Create("Analytics")->AddComponent<TarrowickGD::BrimvaultAnalitycs>();

  gun->Shot();
  Bullet& first = Live(0);
  EXPECT_TRUE(first.isShooting);
  // The gun's bullet starts 0.1 ahead of the muzzle, unlike the last chance's shot, which starts
  // at the muzzle itself.
  EXPECT_NEAR(Vector3::Distance(first.transform().position(), {0.1f, 0.5f, 0}), 0, 1e-5f);
  EXPECT_NEAR(first.transform().forward().x, 1, 1e-5f);
  muzzle->transform().SetForward({0, 0, 1});  // the two must not lie on each other
  gun->Shot();
  EXPECT_TRUE(Live(1).isShooting);
  EXPECT_EQ(analytics->shotsDone, 2);
  Sounds();

  gun->Shot();
  EXPECT_EQ(Sounds(), std::vector<std::string>{"dry"});
  EXPECT_EQ(analytics->shotsDone, 2);

  // That is 0.8 s. The range of 0.5 at speed 5 is flown in about 0.1 s, and the rest is time to
  // drop from height 0.5 to the floor.
  Step(40, kStep);  // both stop and lie on the floor
  ASSERT_FALSE(first.isShooting);
  ASSERT_TRUE(first.isActive());
  gun->Shot();
  EXPECT_EQ(Sounds(), std::vector<std::string>{"dry"}) << "lying bullets are still out";

  // Walking onto a lying bullet hands it back; the next shot fires it.
  GameObject* hero = Hero(first.transform().position() + Vector3(0, 0.3f, 0));
  // Gives physics time to report the overlap. The second bullet flew along +z, away from this
  // hero, so it must stay out.
  Step(2, kStep);
  EXPECT_FALSE(first.isActive());
  EXPECT_TRUE(Live(1).isActive());
  muzzle->transform().SetForward({1, 0, 0});
  // With radius 0.4 around x = 0.3 the hero covers the muzzle, so the bullet touches it from the
  // first moment of its flight.
  hero->transform().SetPosition({0.3f, 0.5f, 0});  // standing in the line of fire
  gun->Shot();
  EXPECT_TRUE(first.isShooting);
  Step(2, kStep);
  EXPECT_TRUE(first.isActive()) << "a flying bullet is not picked up";
  EXPECT_EQ(analytics->shotsDone, 3);
}

// A blocked shot differs from an empty gun: no bullet leaves, nothing is counted, and not even the
// dry click is heard. Both forms of Shot must obey the wall test.
TEST_F(GunTest, WallInFrontOfTheMuzzleCancelsTheShotSilently) {
  Arm();
  auto* analytics = GameObject::Create("Analytics")->AddComponent<TarrowickGD::BrimvaultAnalitycs>();
  GameObject* wall = WallAt({1.5f, 0.5f, 0}, {1, 2, 4});  // face 1 unit ahead, within 1.3
  EXPECT_TRUE(gun->CheckWall());
  gun->Shot();
  EXPECT_TRUE(gun->Shot({1, 0, 0}) == false);
  EXPECT_EQ(manager->GetAvailableCount(), 2);
  EXPECT_TRUE(Sounds().empty());
  EXPECT_EQ(analytics->shotsDone, 0);

  wall->transform().SetPosition({2, 0.5f, 0});  // 1.5 ahead
  EXPECT_FALSE(gun->CheckWall());
  // The near face is now at 2 - 0.5 = 1.5, beyond the reach of 1.3, so the same call takes a
  // bullet and the count drops from 2 to 1.
  gun->Shot();
  EXPECT_EQ(manager->GetAvailableCount(), 1);
}

TEST_F(GunTest, MissingMuzzleIsReportedBeforeAnythingReadsIt) {
  Arm();
  gun->muzzle = nullptr;
  gun->Shot();
  EXPECT_FALSE(gun->Shot({1, 0, 0}));
  EXPECT_TRUE(log.Contains("Cant shoot without muzzle. Muzzle is NULL."));
  EXPECT_EQ(manager->GetAvailableCount(), 2);
  // One error from each form of Shot, which shows that both check the muzzle themselves.
  EXPECT_TRUE(log.errors().size() == 2u) << "logged, not thrown: " << log.errors().front();
}

namespace {
/// The final defeat popup, counting how often it was opened.
class CountedDefeat : public Brimvault::UI::PopupDefeat {
 public:
  // Static because the popup on screen is made from a prototype, so the test holds no pointer to
  // it. The fixture sets it back to 0 for each test.
  static inline int shown = 0;
  void Show() override {
    ++shown;
    PopupDefeat::Show();
  }
  static void Describe(Fields<CountedDefeat>& f) { f.Inherit<PopupDefeat>(); }
};
REGISTER_COMPONENT(CountedDefeat, "CountedDefeat");

class LastChanceTest : public GunTest {
 protected:
  LastChanceTest() {
    // Two units behind the starting point of the shots, which fly towards +x, so the hero is never
    // in their way.
    GameObject* heroObject = Hero({-2, 0.5f, 0});
    hero = heroObject->AddComponent<Control>();
    CountedDefeat::shown = 0;
    GameObject* defeat = runtime->NewObject("Defeat", std::make_unique<Transform>(), &runtime->prototypeScene());
    defeat->AddComponent<CountedDefeat>()->type = ScreenType::PopupDefeatCompletely;
    runtime->Batch([&] {
      canvas = GameObject::Create("Canvas")->AddComponent<GameplayCanvas>();
      canvas->screensInsts.emplace_back(defeat->GetComponent<CountedDefeat>());
    });
    GameObject* arrow = GameObject::Create("Arrow");  // its right axis is +x
    lastChance = GameObject::Create("SaveMe")->AddComponent<SaveMeSystem>();
    // The arrow keeps its default place at the origin, so these shots do not start from the gun's
    // muzzle at height 0.5.
    lastChance->muzzle = &arrow->transform();
    Arm(/*speed*/ 5, /*range*/ 1);
    // Must come after the hero is made and Arm() has run its frame, since a new hero outside the
    // level scene gets full lives. The last chance is then switched on with the hero already dead.
    Control::lifes = 0;  // dead
    lastChance->SetActive(true);
  }
  Control* hero = nullptr;
  GameplayCanvas* canvas = nullptr;
  SaveMeSystem* lastChance = nullptr;
};
}  // namespace

TEST_F(LastChanceTest, HitOnAnEnemyRevivesTheHero) {
  // The fixture's range of 1 would end before the target, whose near face is at x = 2.75. The new
  // range is set on the template, so the live bullets have to be made again to get it.
  manager->bulletPrefs[0]->properties.distanceMax = 10;
  manager->UpdateBulletsToNew(BulletType::Base, false);
  RecordingEnemy* enemy = Target({3, 0.5f, 0});
  hero->isDebug = true;
  lastChance->Shot();
  lastChance->Shot();  // one shot per activation
  EXPECT_TRUE(SaveMeSystem::shotWasDone);
  EXPECT_EQ(manager->GetAvailableCount(), 1);
  EXPECT_NEAR(Live(0).transform().position().x, 0, 1e-5f) << "leaves from the muzzle itself";
  // 40 steps are 0.8 s, or 4 units at speed 5, which is enough to reach the enemy.
  Step(40, kStep);
  ASSERT_EQ(enemy->hits.size(), 1u);
  EXPECT_EQ(Control::lifes, 3);
  EXPECT_TRUE(log.Contains("Rebirth with SaveMe system;"));
  EXPECT_FALSE(SaveMeSystem::isActive);
  EXPECT_EQ(LastChanceScreen::OnLastChanceTimerComplete.count(), 0u) << "no countdown listener after the revive";
  EXPECT_TRUE(SaveMeSystem::alreadyUsed);
  // Well past the one second after which a miss opens the defeat, so a defeat still pending after
  // the revive would be seen here.
  StepSeconds(3);
  EXPECT_EQ(CountedDefeat::shown, 0);
}

TEST_F(LastChanceTest, MissOpensTheFinalDefeatOnceASecondLaterAndWaitsDuringPause) {
  lastChance->Shot();
  // 11 steps of 0.1 make 1.1, just past the range of 1, so the bullet has stopped and the wait for
  // the defeat has begun.
  Step(11, kStep);
  ASSERT_FALSE(Live(0).isShooting);
  Time::SetTimeScale(0);
  StepSeconds(3);
  EXPECT_EQ(CountedDefeat::shown, 0) << "paused";
  Time::SetTimeScale(1);
  // 0.9 s and then 0.2 s bracket the one-second wait. The paused time before them must not have
  // counted towards it.
  StepSeconds(0.9f);
  EXPECT_EQ(CountedDefeat::shown, 0);
  StepSeconds(0.2f);
  EXPECT_EQ(CountedDefeat::shown, 1);
  EXPECT_FALSE(SaveMeSystem::isActive);
  StepSeconds(3);
  EXPECT_EQ(CountedDefeat::shown, 1);
}

// The miss has a defeat pending one second after the bullet stops, but the countdown runs out
// halfway through that wait. Switching the last chance off has to drop the pending defeat, so that
// only the one opened directly is counted.
TEST_F(LastChanceTest, CountdownEndingFirstLeavesNoSecondDefeat) {
  lastChance->Shot();
  Step(11, kStep);
  ASSERT_FALSE(Live(0).isShooting);
  StepSeconds(0.5f);
  // What the countdown's end does.
  SaveMeSystem::alreadyUsed = true;
  lastChance->SetActive(false);
  canvas->ShowPopupDefeatCompletely();
  // Runs past the moment at which the miss would have opened its own popup.
  StepSeconds(2);
  EXPECT_EQ(CountedDefeat::shown, 1);
}

// The near face is at x = 0.5. Neither flag is set and the last chance stays active, so the player
// can still aim elsewhere and shoot.
TEST_F(LastChanceTest, ShotBlockedByAWallIsNotSpent) {
  WallAt({1, 0.5f, 0}, {1, 2, 4});
  lastChance->Shot();
  EXPECT_FALSE(SaveMeSystem::shotWasDone);
  EXPECT_FALSE(SaveMeSystem::alreadyUsed);
  EXPECT_EQ(manager->GetAvailableCount(), 2);
  EXPECT_TRUE(SaveMeSystem::isActive);
}

// Where the shot press goes, from the on-screen button and from the pad's A alike: inside an interactable
// zone it activates the object (even during the last chance); outside it the last chance takes it while
// it runs, and the gun otherwise.
TEST_F(LastChanceTest, TheShotPressActivatesInsideAZoneElseFeedsTheLastChanceThenTheGun) {
  // The scripted pad state is shared, so it is cleared here and again at the end to keep a button
  // from carrying over between tests.
  InputFeed::Reset();
  runtime->AddSubsystem<InputSubsystem>();
  GameObject* inputObject = GameObject::Create("Input");
  inputObject->AddComponent<GamepadInput>();
  auto* input = inputObject->AddComponent<InputControl>();
  auto* button = GameObject::Create("Gamepad")->AddComponent<UIGamepad>();
  auto* zone = GameObject::Create("Zone")->AddComponent<ActivatedItemTrigger>();
  int activations = 0;
  input->OnActivateClick.Add(nullptr, [&] { ++activations; });
  Step(2, kStep);  // the input object finds the hero
  struct Source {
    const char* name;
    std::function<void()> press;
  } const sources[] = {{"shot button", [&] { button->OnShotBtnClick(); }},
                       {"pad A", [&] {
                          // Press and release each get a frame of their own, because the pad is
                          // read during frames. Without the release the next press would look like
                          // a button still held.
                          InputFeed::SetPadButton(InputSource::Script, PadButton::A, true);
                          Step(1, kStep);
                          InputFeed::SetPadButton(InputSource::Script, PadButton::A, false);
                          Step(1, kStep);
                        }}};
  for (const Source& source : sources) {
    SCOPED_TRACE(source.name);
    manager->UpdateBulletsToNew(BulletType::Base, false);  // two fresh bullets
    // The previous source has used up the last chance, so its flags are cleared before it is
    // switched on again.
    SaveMeSystem::shotWasDone = SaveMeSystem::alreadyUsed = false;
    lastChance->SetActive(true);
    // The last chance is running at this point, so the check shows that the zone comes first: the
    // object is activated while the shot and both bullets stay unspent.
    input->SetActivatingZone(true, zone);
    source.press();
    EXPECT_EQ(activations, 1);
    EXPECT_FALSE(SaveMeSystem::shotWasDone);
    EXPECT_EQ(manager->GetAvailableCount(), 2);

    input->SetActivatingZone(false, zone);
    source.press();
    EXPECT_EQ(activations, 1);
    EXPECT_TRUE(SaveMeSystem::shotWasDone) << "the last chance fired its shot";
    EXPECT_EQ(manager->GetAvailableCount(), 1);

    lastChance->SetActive(false);
    source.press();
    EXPECT_EQ(manager->GetAvailableCount(), 0) << "the gun fired the other bullet";
    activations = 0;
  }
  InputFeed::Reset();
}

// The muzzle's direction lies in the floor plane, while the gun's picture turns in x and y. A
// stick of (0.6, 0.8) therefore gives a muzzle of (0.6, 0, 0.8) and a right axis of (0.6, 0.8, 0).
TEST_F(GunTest, AimFollowsTargetStickOrLastFacing) {
  struct Case {
    const char* name;
    ControlType type;
    bool lastChance;
    enum { None, Visible, BehindWall, Dead } target;
    // Any value but 0 is sent as an earlier stick input, which sets the facing that an idle stick
    // then keeps.
    float previousH;
    float h, v;
    // Expected directions. They differ in more than the plane during the last chance, where the
    // muzzle stays on the target while the picture follows the stick.
    Vector3 muzzle, gunRight;
  };
  const Case cases[] = {
      {"idle, facing right", ControlType::Android, false, Case::None, 0, 0, 0, {1, 0, 0}, {1, 0, 0}},
      {"idle after facing left", ControlType::Android, false, Case::None, -1, 0, 0, {-1, 0, 0}, {-1, 0, 0}},
      {"stick up", ControlType::Android, false, Case::None, 0, 0, 1, {0, 0, 1}, {0, 1, 0}},
      {"stick diagonal", ControlType::Android, false, Case::None, 0, 0.6f, 0.8f, {0.6f, 0, 0.8f}, {0.6f, 0.8f, 0}},
      {"target beats the stick", ControlType::Android, false, Case::Visible, 0, 1, 0, {0, 0, 1}, {0, 1, 0}},
      {"target behind a wall", ControlType::Android, false, Case::BehindWall, 0, 1, 0, {1, 0, 0}, {1, 0, 0}},
      {"dead target", ControlType::Android, false, Case::Dead, 0, -1, 0, {-1, 0, 0}, {-1, 0, 0}},
      {"web follows the stick", ControlType::Web, false, Case::Visible, 0, 1, 0, {1, 0, 0}, {1, 0, 0}},
      {"last chance: body by the stick", ControlType::Android, true, Case::Visible, 0, -1, 0, {0, 0, 1}, {-1, 0, 0}},
  };
  for (const Case& c : cases) {
    GameObject* root = GameObject::Create(c.name);
    root->AddComponent<InputControl>()->controlType = c.type;
    GameObject* aimObject = GameObject::Create("Aim", &root->transform());
    aimObject->transform().SetPosition({0, 0.5f, 0});
    aimObject->AddComponent<SphereCollider>()->SetRadius(5);
    aimObject->GetComponent<SphereCollider>()->SetIsTrigger(true);
    auto* aim = aimObject->AddComponent<AutoAimZone>();
    aim->wallMask = Wall::maskValue();
    GameObject* muzzleObject = GameObject::Create("Muzzle", &root->transform());
    auto* handGun = GameObject::Create("Gun", &root->transform())->AddComponent<HandGun>();
    handGun->separateMuzzle = &muzzleObject->transform();
    handGun->aim = aim;
    if (c.target != Case::None) {
      RecordingEnemy* e = Target({0, 0.5f, 3});
      // Done after the enemy is made, because Awake fills curLifes, and before it enters the zone.
      if (c.target == Case::Dead) e->curLifes = 0;
      // Entry is reported by hand, since no physics step runs before the aim is read.
      aim->OnTriggerEnter(*e->GetComponent<BoxCollider>());
      e->transform().SetParent(&root->transform());
    }
    // Halfway to the target at z = 3, so it cuts the line of sight without touching either end.
    if (c.target == Case::BehindWall) WallAt({0, 0.5f, 1.5f}, {4, 2, 0.5f})->transform().SetParent(&root->transform());
    SaveMeSystem::isActive = c.lastChance;

    if (c.previousH != 0) handGun->InputControlGun(c.previousH, 0);
    handGun->InputControlGun(c.h, c.v);
    const Vector3 f = muzzleObject->transform().forward();
    const Vector3 r = handGun->transform().right();
    EXPECT_LT(Vector3::Distance(f, c.muzzle), 1e-4f) << c.name << ": muzzle " << f.x << " " << f.y << " " << f.z;
    EXPECT_LT(Vector3::Distance(r, c.gunRight), 1e-4f) << c.name << ": right " << r.x << " " << r.y << " " << r.z;
    SaveMeSystem::isActive = false;
    Destroy(root);
    // Lets the destruction take effect, so the next case does not meet this one's target, wall or
    // input object.
    Step(1);
  }
}
