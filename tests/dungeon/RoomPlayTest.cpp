// Rooms at play: entering locks a room while it holds living enemies, the check once a second clears it
// and opens its doors, lighting up and down; and the doors: their sounds, indicator, doorway blocker and
// the hero's contact that starts the corridor passage; the start room and its arrival tube. On the
// shipped door, room and tube animators.
#include <algorithm>

#include "core/exits/Sucker.h"
#include "core/flow/GameManager.h"
#include "core/hero/Control.h"
#include "core/pickups/CollectableAmmoSpawnerOnDeath.h"
#include "dungeon/Door.h"
#include "dungeon/MainRoom.h"
#include "dungeon/PlayerContact.h"
#include "dungeon/Room.h"
#include "dungeon/RoomObj.h"
#include "dungeon/Tunnel.h"
#include "enemies/ChestDestroyable.h"
#include "enemies/TestEnemy.h"
#include "platform/animation/AnimationSubsystem.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSubsystem.h"
#include "platform/render/Material.h"
#include "platform/services/Random.h"
#include "support/ContentFolder.h"
#include "support/FullGame.h"
#include "support/PlayField.h"

// Plays rooms, doors and the start room's tube on a stepped clock, separating what a call does at
// once from what comes only with time. The fixture builds rooms by hand but takes doors and the
// room animator from the shipped content, so clip lengths and end-of-clip events are the real
// ones. A typical test puts enemies into the room's lists, calls enterRoom and steps to the next
// check or the end of a clip. DoorPlayTest adds two rooms joined by a corridor; the last two
// fixtures cover a content error and the whole level scene.
class RoomPlayTest : public PlayFieldTest {
 protected:
  RoomPlayTest() {
    runtime->AddSubsystem<AnimationSubsystem>();
    GameObject* ground = GameObject::Create("Ground");
    // One unit thick and centred at -0.5, so its top face lies at height 0.
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
  }
  /// A 10 x 8 room at `at` on the shipped room animator, with `doors` doors on its west wall.
  Room& MakeRoom(const Vector3& at, int doors = 2) {
    GameObject* go = GameObject::Create("Room");
    go->transform().SetPosition(at);
    auto* anim = go->AddComponent<Animator>();
    anim->SetController(content->Template("room-start")->GetComponent<Animator>()->controller());
    Room* room = go->AddComponent<Room>();
    room->anim = anim;
    room->templateSize = {10, 0, 8};
    // Half the width of 10 puts the doors at x - 5, two units apart along z. The face is the way a
    // door looks, into the room, hence right on the west wall.
    for (int i = 0; i < doors; ++i) MakeDoor(*room, at + Vector3(-5, 0, static_cast<float>(2 * i)), WallFace::right);
    return *room;
  }
  Door& MakeDoor(Room& room, const Vector3& at, WallFace face) {
    RoomObj* obj = Instantiate(*content->Template("door")->GetComponent<RoomObj>(), at, Quaternion::identity());
    // The object is tied to its room and activated before the Door gets its object and face. The
    // door reaches room.doors through these calls; no line here adds it.
    obj->init(&room, LevelSetting::laboratory);
    obj->activate();
    Door* door = obj->GetComponent<Door>();
    door->init(obj, face, LevelSetting::laboratory);
    return *door;
  }
  TestEnemy& MakeEnemy(Room& room, const Vector3& at, int lifes = 2) {
    GameObject* go = GameObject::Create("Enemy", &room.transform());
    // Kept inactive while it is put together, so that its lives and position are set before it is
    // first enabled.
    go->SetActive(false);
    go->transform().SetPosition(at);
    go->AddComponent<TestEnemy>()->lifes = lifes;
    go->SetActive(true);
    auto* enemy = go->GetComponent<TestEnemy>();
    room.enemies.emplace_back(enemy);
    room.allEnemies.emplace_back(enemy);
    return *enemy;
  }
  /// How many one-shots of this clip sound now.
  static int Sounding(const std::shared_ptr<const AudioClip>& clip) {
    const auto voices = AudioSubsystem::Find()->activeVoices();
    // Voices are matched by clip, not by door: doors sharing a clip are counted together, so two
    // doors closing give 2.
    return static_cast<int>(std::count_if(voices.begin(), voices.end(), [&](const auto& v) { return v.clip == clip; }));
  }
  static bool AllClosed(const Room& room, bool closed) {
    // True for a room without doors whichever state is asked for, so it says something only where
    // doors were made.
    return std::all_of(room.doors.begin(), room.doors.end(), [&](const Ref<Door>& d) { return d->isClosed == closed; });
  }
  /// Records the room's clear events and every OnRoomEntered.
  struct Record {
    int cleared = 0;
    std::vector<std::pair<Room*, bool>> entered;
  };
  Record& Watch(Room& room) {
    room.roomClearEvent.Add(nullptr, [this] { ++record.cleared; });
    // This event is static and reports every room, not just the watched one, so call Watch once
    // per test or entries are recorded twice.
    Room::OnRoomEntered.Add(nullptr, [this](Room* r, bool clear) { record.entered.emplace_back(r, clear); });
    return record;
  }
  Record record;
};

TEST_F(RoomPlayTest, AnEmptyRoomClosesAndOpensInOneCallAndReportsItselfCleared) {
  Room& room = MakeRoom({0, 0, 0});
  Record& r = Watch(room);
  Door& door = *room.doors[0];
  StepSeconds(0.5f);  // the opening sounds of the doors' creation have ended
  ASSERT_EQ(Sounding(door.openSFX), 0);

  // No time is stepped between this call and the checks: closing, finding nobody alive, clearing
  // and opening again all happen inside it, which is why both sounds of both doors are heard
  // together.
  room.enterRoom();
  EXPECT_EQ(Sounding(door.closeSFX), 2);
  EXPECT_EQ(Sounding(door.openSFX), 2);
  EXPECT_TRUE(AllClosed(room, false));
  EXPECT_TRUE(room.cleared);
  EXPECT_EQ(r.cleared, 1);
  ASSERT_EQ(r.entered.size(), 1u);
  // The flag is true because the room holds no enemy; with a living one inside, the next test gets
  // false.
  EXPECT_EQ(r.entered[0], std::pair(&room, true));

  // Long enough for two more checks, had they gone on.
  StepSeconds(2.5f);
  EXPECT_EQ(r.cleared, 1) << "the check ended with the clearing";
}

TEST_F(RoomPlayTest, ARoomWithAnEnemyLocksUntilTheSecondlyCheckSeesItDead) {
  Room& room = MakeRoom({0, 0, 0});
  Record& r = Watch(room);
  TestEnemy& enemy = MakeEnemy(room, {2, 0, 0});
  room.enterRoom();
  EXPECT_TRUE(AllClosed(room, true));
  ASSERT_EQ(r.entered.size(), 1u);
  EXPECT_FALSE(r.entered[0].second);
  EXPECT_NE(enemy.GetComponent<Brimvault::CollectableAmmoSpawnerOnDeath>(), nullptr) << "the only enemy carries the drop";

  // The enemy dies 0.3 s after entry, but the check falls at 1 s: at 0.9 s the room is still
  // locked, at 1.1 s it is open.
  StepSeconds(0.3f);
  enemy.Hit(2, BulletType::Base);
  ASSERT_TRUE(enemy.isDead());
  StepSeconds(0.6f);
  EXPECT_FALSE(room.cleared) << "the check comes once a second";
  EXPECT_TRUE(AllClosed(room, true));
  StepSeconds(0.2f);
  EXPECT_TRUE(room.cleared);
  EXPECT_TRUE(AllClosed(room, false));
  EXPECT_EQ(r.cleared, 1);
  StepSeconds(2);
  EXPECT_EQ(r.cleared, 1);

  // Entered again once cleared: the doors only open, and nothing is raised.
  room.exitRoom();
  // One door is shut by hand to show that entering opens it. The half second lets its closing
  // sound end, which would otherwise be counted below, as the doors share the clip.
  room.doors[0]->close();
  StepSeconds(0.5f);
  room.enterRoom();
  EXPECT_TRUE(AllClosed(room, false));
  EXPECT_EQ(r.entered.size(), 1u);
  EXPECT_EQ(Sounding(room.doors[1]->closeSFX), 0) << "no closing on a cleared room";
  EXPECT_EQ(r.cleared, 1);
}

TEST_F(RoomPlayTest, DestroyedOrDeadEnemiesCountAsGoneAndNeverCarryTheDrop) {
  Room& room = MakeRoom({0, 0, 0});
  TestEnemy& dead = MakeEnemy(room, {1, 0, 0}, 1);
  dead.Hit(1, BulletType::Base);
  // Held by a Ref, which turns false once the object is gone; a plain reference would be left
  // dangling after the destruction.
  Ref<TestEnemy> destroyed = &MakeEnemy(room, {2, 0, 0});
  Destroy(&destroyed->gameObject());
  // Destroy takes effect with the step, so the room is entered with an emptied reference still in
  // its lists.
  Step();
  ASSERT_FALSE(destroyed);
  TestEnemy& alive = MakeEnemy(room, {3, 0, 0});
  Random::Script({2});  // the last of the three, were all three counted
  room.enterRoom();
  EXPECT_FALSE(room.cleared);
  EXPECT_NE(alive.GetComponent<Brimvault::CollectableAmmoSpawnerOnDeath>(), nullptr);
  EXPECT_EQ(dead.GetComponent<Brimvault::CollectableAmmoSpawnerOnDeath>(), nullptr);

  // Removed without being hit to death, so the room must notice the absence itself at its next
  // check.
  Destroy(&alive.gameObject());
  StepSeconds(1.1f);
  EXPECT_TRUE(room.cleared) << "every enemy gone";
}

TEST_F(RoomPlayTest, ARoomLeftUnclearedIsEnteredAfreshWithANewDropCarrier) {
  Room& room = MakeRoom({0, 0, 0});
  Record& r = Watch(room);
  TestEnemy& first = MakeEnemy(room, {1, 0, 0});
  TestEnemy& second = MakeEnemy(room, {3, 0, 0});
  // Scripts the draw for the drop: 0 picks the first of the two living enemies.
  Random::Script({0});
  room.enterRoom();
  EXPECT_NE(first.GetComponent<Brimvault::CollectableAmmoSpawnerOnDeath>(), nullptr);
  EXPECT_EQ(second.GetComponent<Brimvault::CollectableAmmoSpawnerOnDeath>(), nullptr);

  // Leaving must end the running check. Both enemies then die and more than a second passes, which
  // would clear a room still being watched.
  room.exitRoom();
  room.openRoom();
  first.Hit(2, BulletType::Base);
  second.Hit(2, BulletType::Base);
  StepSeconds(1.5f);
  EXPECT_FALSE(room.cleared) << "the check of a room left ends without clearing it";
  EXPECT_EQ(r.cleared, 0);

  // Back again with one enemy revived: locked afresh, and the living one gets a drop.
  second.curLifes = 2;
  // The first enemy is still dead, so index 0 now means the second one.
  Random::Script({0});
  room.enterRoom();
  EXPECT_TRUE(AllClosed(room, true));
  // An uncleared room reports each entry, whereas a cleared one entered again stays silent.
  EXPECT_EQ(r.entered.size(), 2u);
  EXPECT_NE(second.GetComponent<Brimvault::CollectableAmmoSpawnerOnDeath>(), nullptr);
  second.Hit(2, BulletType::Base);
  StepSeconds(1.1f);
  EXPECT_TRUE(room.cleared);
  EXPECT_EQ(r.cleared, 1);
}

TEST_F(RoomPlayTest, LightingUpMakesTheRoomActiveAndTheLightDownEndSwitchesItOff) {
  Room& a = MakeRoom({0, 0, 0}, 0);
  Room& b = MakeRoom({30, 0, 0}, 0);
  // Calling the clip's end handler directly switches the room off at once, so lightUp has to
  // switch it on again.
  b.onDoneLightingDown();
  b.lightUp();
  EXPECT_TRUE(b.gameObject().activeSelf());
  EXPECT_EQ(Room::activeRoom.Get(), &b);
  EXPECT_EQ(Room::currentRoom.Get(), &b);
  // The trigger is taken up by the animator only when time moves on.
  Step();
  EXPECT_EQ(b.anim->GetCurrentAnimatorStateInfo().name, "LightingUp");

  a.lightDown();
  // The fade ends between 0.4 and 0.6 s, and its end event, not lightDown itself, switches the
  // object off.
  StepSeconds(0.4f);
  EXPECT_TRUE(a.gameObject().activeSelf()) << "still fading";
  StepSeconds(0.2f);
  EXPECT_FALSE(a.gameObject().activeSelf());
  // Room a going dark later must not disturb the active room, which b took over when it lit up.
  EXPECT_EQ(Room::activeRoom.Get(), &b);
  EXPECT_TRUE(log.errors().empty());

  // The same clip on an object with nothing to receive its end: logged, and the frame goes on.
  GameObject* stray = GameObject::Create("Stray");
  auto* anim = stray->AddComponent<Animator>();
  anim->SetController(a.anim->controller());
  anim->SetTrigger("light_down");
  StepSeconds(0.6f);
  EXPECT_TRUE(log.Contains("Animation event 'onDoneLightingDown' on 'Stray' has no receiver"));
  EXPECT_TRUE(stray->activeSelf());
  EXPECT_EQ(b.anim->GetCurrentAnimatorStateInfo().name, "LightingUp") << "other animators ran on";
}

// Adds a pair of linked rooms and a way to the doorway's blocking collider. The doors of a pair
// stand on the far sides of their rooms, at x -5 and 35, so the hero can get from one to the other
// only by being carried through the corridor.
class DoorPlayTest : public RoomPlayTest {
 protected:
  /// Two rooms joined by a corridor from the west door of `from` to the east door of `to`.
  struct Pair {
    Room* from;
    Room* to;
    Door* exit;
    Door* arrival;
  };
  Pair MakePair() {
    // Both rooms are made without doors, because each needs a single one with its own face.
    Pair p{&MakeRoom({0, 0, 0}, 0), &MakeRoom({30, 0, 0}, 0), nullptr, nullptr};
    p.exit = &MakeDoor(*p.from, {-5, 0, 0}, WallFace::right);
    p.arrival = &MakeDoor(*p.to, {35, 0, 0}, WallFace::left);
    auto* tunnel = GameObject::Create("Tunnel")->AddComponent<Tunnel>();
    tunnel->door1 = p.exit;
    tunnel->door2 = p.arrival;
    // The tunnel knows both doors and both doors know the tunnel, so from either end the other can
    // be found.
    p.exit->setTunnel(tunnel);
    p.arrival->setTunnel(tunnel);
    // Makes the first room the active one, the state from which a passage starts.
    p.from->lightUp();
    return p;
  }
  static Collider& EntryCol(Door& d) { return *d.entryCol; }
};

TEST_F(DoorPlayTest, TheDoorwayIsFreeOnlyFromTheEndOfOpeningToTheStartOfClosing) {
  Room& room = MakeRoom({0, 0, 0}, 1);
  Door& door = *room.doors[0];
  EXPECT_FALSE(EntryCol(door).enabled());
  // Closing only sets off the animation; the blocker comes on with the next step, when the clip
  // begins.
  door.close();
  EXPECT_FALSE(EntryCol(door).enabled()) << "the closing has not started yet";
  Step();
  EXPECT_TRUE(EntryCol(door).enabled());
  door.open();
  // Opening ends between 0.3 and 0.5 s, and the blocker stays on until then so that nothing passes
  // a half-open door.
  StepSeconds(0.3f);
  EXPECT_TRUE(EntryCol(door).enabled()) << "still opening";
  StepSeconds(0.2f);
  EXPECT_FALSE(EntryCol(door).enabled());
}

TEST_F(DoorPlayTest, TheIndicatorShowsRedWhileClosedAndGreenWhileOpen) {
  Room& room = MakeRoom({0, 0, 0}, 2);
  Door& a = *room.doors[0];
  Door& b = *room.doors[1];
  const auto& material = a.gateIndicator->gateIndicatorMaterial;
  ASSERT_NE(material, nullptr);
  // The texture offset picks the light: x = 1 is green for open, x = 0 is red for closed. It
  // changes within the call, without a step.
  EXPECT_EQ(material->mainTextureOffset, Vector2(1, 0));
  a.close();
  EXPECT_EQ(material->mainTextureOffset, Vector2(0, 0));
  EXPECT_EQ(b.gateIndicator->gateIndicatorMaterial->mainTextureOffset, Vector2(1, 0)) << "each door its own light";
  a.open();
  EXPECT_EQ(material->mainTextureOffset, Vector2(1, 0));
}

TEST_F(DoorPlayTest, TouchingAnOpenDoorPassesTheCorridorAndTheArrivalStartsNoPassageBack) {
  Pair p = MakePair();
  Control& hero = MakeHero({-3, 0.5f, 0});
  int passages = 0;
  Control::OnPlayerTunnelEnter.Add(nullptr, [&](Door*) { ++passages; });

  // Something tagged "Player" without a hero above it is no contact.
  GameObject* stray = GameObject::Create("Stray");
  stray->tag = "Player";
  stray->layer = LayerMask::NameToLayer("Player");
  // With a radius of 0.3 the sphere reaches from x -5.5 to -4.9, across the door at -5. Tag and
  // layer match the hero's, so only the missing Control tells it apart.
  stray->transform().SetPosition({-5.2f, 0.5f, 0});
  stray->AddComponent<Rigidbody>()->SetUseGravity(false);
  stray->AddComponent<SphereCollider>()->SetRadius(0.3f);
  Steps(3);
  EXPECT_EQ(passages, 0);
  EXPECT_TRUE(log.errors().empty());
  Destroy(stray);

  // Closed, or already in a corridor: nothing.
  p.exit->close();
  // The contact is reported by hand, so the refusal comes from the door's state and not from a
  // blocker keeping the hero away.
  p.exit->onContactPlayer(&hero);
  EXPECT_EQ(passages, 0);
  p.exit->open();

  hero.GetComponent<Rigidbody>()->SetVelocity({-3, 0, 0});
  // From x -3 at 3 units a second the hero needs well under a second to the door; the limit keeps
  // a failed contact from looping forever.
  for (int i = 0; i < 100 && passages == 0; ++i) Steps(1);
  ASSERT_EQ(passages, 1);
  // The arrival door looks along -x, so 35 - 1 gives 34, raised by 1.
  const Vector3 arrival = p.arrival->transform().position() + p.arrival->Normal + Vector3(0, 1, 0);
  EXPECT_EQ(Room::activeRoom.Get(), p.to);
  EXPECT_EQ(arrival, Vector3(34, 1, 0)) << "one unit inside the room";
  EXPECT_LT((hero.transform().position() - arrival).magnitude(), 0.1f);

  // The hero is stopped so that he rests at the arrival point; the second that follows also
  // outlasts the fade of the room he left.
  hero.GetComponent<Rigidbody>()->SetVelocity(Vector3::zero());
  StepSeconds(1);
  EXPECT_EQ(passages, 1) << "the arrival point is clear of the doorway's sensor";
  EXPECT_FALSE(p.from->gameObject().activeSelf()) << "the room left went dark";
}

TEST_F(RoomPlayTest, ARoomHoldingOnlyAChestClearsOnEntry) {
  Room& room = MakeRoom({0, 0, 0});
  Record& r = Watch(room);
  GameObject* go = GameObject::Create("Chest", &room.transform());
  auto* chest = go->AddComponent<ChestDestroyable>();
  // The lives make no difference: a chest counts as dead from the start, so the room sees no
  // living enemy.
  chest->lifes = 3;
  room.enemies.emplace_back(chest);
  room.allEnemies.emplace_back(chest);
  room.enterRoom();
  EXPECT_TRUE(room.cleared);
  EXPECT_TRUE(AllClosed(room, false));
  EXPECT_EQ(r.cleared, 1);
  EXPECT_EQ(go->GetComponent<Brimvault::CollectableAmmoSpawnerOnDeath>(), nullptr) << "a chest never dies";
}

TEST_F(RoomPlayTest, EnteringTheStartRoomLetsTheHeroOutOfItsTubeOnce) {
  MainRoom& start = *Make("room-start", {0, 0, 0})->GetComponent<MainRoom>();
  Room& room = *start.GetRoom();
  Record& r = Watch(room);
  room.onDoneLightingDown();  // dark until the floor is ready, as every room is after generation
  Sucker& tube = *start.inSucker;
  int goneOut = 0;
  tube.goneOutEvent.Add(nullptr, [&] { ++goneOut; });

  // Lighting up comes first, since it sets the tube's trigger; the step further down lets the
  // animator act on it.
  start.lightUp();
  start.enter();
  EXPECT_TRUE(room.entered);
  ASSERT_EQ(r.entered.size(), 1u);
  EXPECT_EQ(r.entered[0], std::pair(&room, true));
  EXPECT_EQ(Room::activeRoom.Get(), &room);
  // One listener is the test's own, the other the start room's.
  EXPECT_EQ(tube.goneOutEvent.count(), 2u) << "the start room listens until the tube is done";
  Step(1);
  EXPECT_TRUE(tube.anim->GetCurrentAnimatorStateInfo().IsName("Out")) << "the trigger set as the room lit up took";

  StepSeconds(2);
  EXPECT_EQ(goneOut, 1) << "out plays once";
  EXPECT_EQ(tube.goneOutEvent.count(), 1u) << "the start room stopped listening";
  tube.doneOut();  // a second end reaches only the test's own listener
  EXPECT_EQ(goneOut, 2);
  EXPECT_EQ(tube.goneOutEvent.count(), 1u);
  // The message after << is evaluated only on failure, so front() is never called on an empty
  // list.
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

class StartRoomContentTest : public ContentFolderTest {};

TEST_F(StartRoomContentTest, AStartRoomWithoutItsTubeIsAContentErrorNamingIt) {
  // Both components are present and only the tube reference is left out, so the error has to name
  // the file and the field.
  Write("templates/start.json", R"({"name": "Start", "components": [{"type": "Room"}, {"type": "MainRoom"}]})");
  const std::string error = TemplateError("start");
  EXPECT_NE(error.find("start.json"), std::string::npos) << error;
  EXPECT_NE(error.find("inSucker"), std::string::npos) << error;
}

class StartRoomInGameTest : public FullGameTest {};

TEST_F(StartRoomInGameTest, TheLevelSceneLetsTheHeroOutOfTheStartRoomsTubeOnce) {
  // Lives are static and are set before the scene is entered.
  Control::lifes = 5;
  Enter(GameManager::GAME_SCENE_NAME);
  // The hero stays inactive until the floor is built, so his activation is the signal; 600 steps
  // bound the wait.
  for (int i = 0; i < 600 && !Control::instance->gameObject().activeSelf(); ++i) Step(1);  // the floor is built
  ASSERT_TRUE(Control::instance->gameObject().activeSelf());
  Sucker& tube = *MainRoom::inst->inSucker;
  ASSERT_TRUE(tube.gameObject().activeInHierarchy());
  // Here the scene itself has lit and entered the room, and the test has not subscribed yet, so
  // the one listener is the start room's.
  EXPECT_EQ(tube.goneOutEvent.count(), 1u) << "the start room listens for the end of out";
  int goneOut = 0;
  tube.goneOutEvent.Add(nullptr, [&] { ++goneOut; });
  Step(1);
  EXPECT_TRUE(tube.anim->GetCurrentAnimatorStateInfo().IsName("Out"));
  StepSeconds(2);
  EXPECT_EQ(goneOut, 1);
  EXPECT_EQ(tube.goneOutEvent.count(), 1u) << "only the test's own listener is left";
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}
