/*
 * Draws the floor in miniature while it is being generated. Start() subscribes to the generator,
 * whose rooms event must come first because it supplies the floor size that worldPosToMinimap()
 * divides by. Marks and then corridor lines are made through that mapping, and the finished event
 * drops the subscriptions.
 */
#include "dungeon/Minimap.h"

#include "dungeon/LevelGenerator.h"
#include "dungeon/MinimapRoom.h"
#include "dungeon/Room.h"
#include "dungeon/Tunnel.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/Screen.h"

REGISTER_COMPONENT(Minimap, "Minimap");

void Minimap::Describe(Fields<Minimap>& f) {
  f("minimapRendCam", &Minimap::minimapRendCam);
  f("miniroomInst", &Minimap::miniroomInst);
  f("minitunnelInst", &Minimap::minitunnelInst);
}

float Minimap::height() const { return minimapRendCam ? minimapRendCam->orthographicSize : 0; }

float Minimap::width() const {
  return Screen::height() > 0 ? height() * static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()) : 0;
}

void Minimap::Awake() {
  inst.Claim(*this);
  // The orthographic size is half the view's height, hence the doubling: size 10 on a 1920 x 1080
  // screen gives an area of about 35.6 x 20.
  minimapArea = Vector3(width(), 0, height()) * 2;
}

void Minimap::Start() {
  LevelGenerator::finishedGenerationEvent.Add(this, &Minimap::onDoneGenerating);
  if (LevelGenerator* generator = LevelGenerator::inst.Get()) {
    generator->roomsReadyEvent.Add(this, &Minimap::createMinirooms);
    generator->createdTunnelEvent.Add(this, &Minimap::createMinitunnel);
  }
  subscribed_ = true;
}

void Minimap::onDoneGenerating() { Unsubscribe(); }

void Minimap::Unsubscribe() {
  if (!subscribed_) return;
  LevelGenerator::finishedGenerationEvent.Remove(this, &Minimap::onDoneGenerating);
  if (LevelGenerator* generator = LevelGenerator::inst.Get()) {
    generator->roomsReadyEvent.Remove(this, &Minimap::createMinirooms);
    generator->createdTunnelEvent.Remove(this, &Minimap::createMinitunnel);
  }
  subscribed_ = false;
}

Vector3 Minimap::worldPosToMinimap(const Vector3& p) const {
  const Vector3& F = levelFloorSize;
  const Vector3& A = minimapArea;
  // On a floor 100 wide, x = 25 gives the share 0.75; with an area 40 wide that lands 10 right of
  // the minimap's centre. A floor side of zero would divide by zero, so it maps to the middle.
  const float nx = F.x != 0 ? (p.x + F.x / 2) / F.x : 0.5f;
  const float nz = F.z != 0 ? (p.z + F.z / 2) / F.z : 0.5f;
  return transform().position() + Vector3(A.x * nx, 0, A.z * nz) - A / 2;
}

void Minimap::createMinirooms(Vector3 floorSize, const std::vector<Ref<Room>>& rooms) {
  levelFloorSize = floorSize;
  // The biggest size has to be known before the second loop, since each mark's init() reads it
  // back to work out its own scale.
  for (const Ref<Room>& room : rooms) {
    if (!room) continue;
    const Vector3 size = room->Size();
    if (size.x > biggestRoomSize.x) biggestRoomSize.x = size.x;
    if (size.z > biggestRoomSize.z) biggestRoomSize.z = size.z;
  }
  for (const Ref<Room>& ref : rooms) {
    Room* room = ref.Get();
    if (!room) continue;
    MinimapRoom* mark = Instantiate(*miniroomInst, worldPosToMinimap(room->transform().position()),
                                    Quaternion::identity(), &transform());
    mark->init(*room);
    minirooms.emplace_back(mark);
  }
}

void Minimap::createMinitunnel(Tunnel* tunnel) {
  MinimapRoomConnection* line =
      Instantiate(*minitunnelInst, Vector3(0, 0, 0), Quaternion::identity(), &transform());
  line->init(*tunnel);
  minitunnels.emplace_back(line);
}
