// The play camera: room limits, following inside them, freezing zones, the camera point tracker, and the
// fade to grey of the last chance.
#include <gtest/gtest.h>

#include "core/camera/CameraFollow.h"
#include "core/camera/CameraSaturationControl.h"
#include "core/camera/CameraStopZone.h"
#include "core/camera/CameraTarget.h"
#include "core/hero/Control.h"
#include "dungeon/Door.h"
#include "dungeon/Room.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/SaturationEffect.h"
#include "progression/SaveMeSystem.h"
#include "support/Headless.h"

namespace {
// Moves a followed point about and checks where the camera rig settles, then checks the tracker
// and the saturation fade on their own. The fixture builds a rig whose position is what follows
// the point, with the camera as its child at a fixed offset. Limits come from the room behind a
// raised door event, and freezing comes from trigger zones or a direct Freeze call. The rig eases
// towards its goal, so tests let seconds pass before they compare.
class CameraTest : public HeadlessTest {
 protected:
  CameraTest() {
    PhysicsSettings::Load(BRIMVAULT_CONTENT_DIR "/physics.json");
    runtime->AddSubsystem<PhysicsWorld>();
    // Sets the 16:9 aspect on which the width of the view, and so the x limits, depend.
    Screen::SetSize(1280, 720);
    point = GameObject::Create("Camera point");
    GameObject* rig = GameObject::Create("Rig");
    // The rig stays off until cam and target are set, so CameraFollow does not wake without them.
    rig->SetActive(false);
    GameObject* camGo = GameObject::Create("Camera", &rig->transform());
    camGo->transform().SetLocalPosition({0, 9, -12});  // 15 from the point followed
    auto* cam = camGo->AddComponent<Camera>();
    cam->fieldOfView = 60;
    follow = rig->AddComponent<CameraFollow>();
    follow->cam = cam;
    follow->target = &point->transform();
    rig->SetActive(true);
    Step(1);  // starts: snaps to the point
    // Turned on only after the first snap, so the rig starts at the point itself, before a room
    // has given any limits.
    follow->useLimits = true;
  }
  Room* RoomAt(const Vector3& at, Vector3Int size, const char* name = "Room") {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    auto* room = go->AddComponent<Room>();
    room->templateSize = size;
    return room;
  }
  Vector3 Rig() const { return follow->transform().position(); }

  GameObject* point = nullptr;
  CameraFollow* follow = nullptr;
};
}  // namespace

TEST_F(CameraTest, RoomLimitsKeepTheViewInsideTheWallsOrNearTheMiddleOfASmallRoom) {
  struct Case {
    Vector3Int size;
    float xMin, xMax, zMin, zMax;
  };
  // fov 60, aspect 16:9, d 15: the view is 17.32 high and 30.79 wide.
  for (const Case& c : {Case{{40, 0, 30}, 8.738f, 30.262f, 21.428f, 37.572f}, Case{{20, 0, 12}, 18.5f, 20.5f, 28.5f, 30.5f}}) {
    SCOPED_TRACE(c.size.x);
    Room* room = RoomAt({20, 0, 30}, c.size, "Arrival");
    GameObject* doorGo = GameObject::Create("Door");
    doorGo->AddComponent<Door>()->OwnerRoom = room;
    // The room reaches the camera through the event's door, so OwnerRoom must be set before this.
    Control::OnPlayerTunnelExit.Raise(doorGo->GetComponent<Door>());
    EXPECT_EQ(follow->currRoom.Get(), room);
    EXPECT_EQ(Room::currRoomName, "Arrival");
    // The expected values fit a middle half a unit below the room's position, here 19.5 and 29.5,
    // and a reach of half the room less 0.6 of half the view in x, 0.8 in z. For the 40 by 30 room
    // that is 20 - 9.238 = 10.762 and 15 - 6.928 = 8.072. The 20 by 12 room would get 0.762 and
    // -0.928, and gets 1 each way instead.
    EXPECT_NEAR(follow->leftBottomLimit.x, c.xMin, 1e-3f);
    EXPECT_NEAR(follow->rightTopLimit.x, c.xMax, 1e-3f);
    EXPECT_NEAR(follow->leftBottomLimit.z, c.zMin, 1e-3f);
    EXPECT_NEAR(follow->rightTopLimit.z, c.zMax, 1e-3f);
  }
  EXPECT_NEAR(follow->GetFrustumHeight(15), 17.3205f, 1e-3f);

  // Following the point far away, the rig stops at the limits and keeps its height.
  point->transform().SetPosition({100, 0, -100});
  // The small room came last, so its limits hold here: x stops at the upper limit of 20.5 and z at
  // the lower one of 28.5.
  StepSeconds(3);
  EXPECT_NEAR(Rig().x, 20.5f, 1e-3f);
  EXPECT_NEAR(Rig().z, 28.5f, 1e-3f);
  EXPECT_EQ(Rig().y, 0);
}

TEST_F(CameraTest, StopZonesFreezeTheirAxesAtTheFirstEntryPoint) {
  follow->useLimits = false;
  point->tag = "Player";
  // The point stands in for the hero: the tag, a body and a collider let it set off the zones'
  // triggers.
  point->AddComponent<Rigidbody>()->SetIsKinematic(true);
  point->AddComponent<SphereCollider>()->SetRadius(0.3f);
  auto zone = [](const Vector3& at, bool x, bool z) {
    GameObject* go = GameObject::Create("Zone");
    go->transform().SetPosition(at);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({4, 4, 4});
    auto* stop = go->AddComponent<CameraStopZone>();
    stop->freezeX = x;
    stop->freezeZ = z;
  };
  zone({3, 0, 0}, true, false);
  zone({4, 0, 2}, true, true);

  point->transform().SetPosition({2, 0, 0});  // into the first
  Step(2);
  point->transform().SetPosition({3.5f, 0, 1});  // into the second as well, while frozen
  Step(1);
  // Both zones cover this place: the first spans x 1 to 5 and z -2 to 2, the second x 2 to 6 and z
  // 0 to 4. No zone is left, so nothing thaws.
  point->transform().SetPosition({4.5f, 0, 1.5f});
  StepSeconds(2);
  EXPECT_NEAR(Rig().x, 2, 1e-3f) << "the x where the first zone was entered";
  EXPECT_NEAR(Rig().z, 0, 1e-3f) << "the second zone froze z at the first point too";

  point->transform().SetPosition({10, 0, 10});  // out of both
  StepSeconds(2);
  EXPECT_NEAR(Rig().x, 10, 1e-2f);
  EXPECT_NEAR(Rig().z, 10, 1e-2f);

  // Only x frozen: z follows.
  follow->Freeze(true, false);
  point->transform().SetPosition({20, 0, 20});
  StepSeconds(2);
  // No zone is involved now; x holds where the rig stood when Freeze was called.
  EXPECT_NEAR(Rig().x, 10, 1e-2f);
  EXPECT_NEAR(Rig().z, 20, 1e-2f);
}

TEST_F(CameraTest, TheTrackerFindsASwitchedOffHeroOrSaysThereIsNone) {
  GameObject* tracker = GameObject::Create("Tracker");
  auto* t = tracker->AddComponent<CameraTarget>();
  Step(1);
  EXPECT_TRUE(log.Contains("Cant find any Control sctipt on scene"));
  // Drops the expected complaint, so the empty error list at the end speaks for the second half
  // alone.
  log.Clear();

  GameObject* hero = GameObject::Create("Hero");
  hero->SetActive(false);  // as during the floor's generation
  GameObject* heroPoint = GameObject::Create("Point", &hero->transform());
  hero->AddComponent<Control>()->cameraTarget = &heroPoint->transform();
  hero->transform().SetPosition({3, 0, 4});
  Step(1);
  EXPECT_EQ(t->UpdateCameraTarget(), &heroPoint->transform());
  // The point is a child without an offset, so the tracker must land on the hero's own position.
  EXPECT_EQ(tracker->transform().position(), Vector3(3, 0, 4));
  EXPECT_TRUE(log.errors().empty());
}

TEST_F(CameraTest, TheLastChanceFadesToGreyAndBackFromWhereverTheFadeIs) {
  GameObject* camGo = &follow->cam->gameObject();
  auto* effect = camGo->AddComponent<SaturationEffect>();
  auto* control = camGo->AddComponent<CameraSaturationControl>();
  control->fadeDuration = 1;
  auto* saveMe = GameObject::Create("Last chance")->AddComponent<SaveMeSystem>();
  Step(1);
  ASSERT_EQ(CameraSaturationControl::instance.Get(), control);

  saveMe->SetActive(true);
  StepSeconds(0.5f);
  EXPECT_NEAR(effect->saturation, 0.5f, 0.03f);
  saveMe->SetActive(false);  // back at once, from about half
  const float from = effect->saturation;
  // The way back takes the full fadeDuration even from half grey: it is unfinished after 0.9 s and
  // done after 1.02 s. A fade at constant speed would have ended after about half a second.
  StepSeconds(0.9f);
  EXPECT_LT(effect->saturation, 1);
  EXPECT_GT(effect->saturation, from);
  StepSeconds(0.12f);
  EXPECT_EQ(effect->saturation, 1) << "exactly full colour after the fade's duration";
}
