#pragma once
// The minimap: a small scene of its own, seen by an orthographic camera whose picture the HUD's map popup
// shows. When the floor's rooms are placed it makes one mark per room, at the room's position scaled down
// to the camera's view and sized against the biggest room, and one line per corridor.
#include <vector>

#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"

class MinimapRoom;
class MinimapRoomConnection;
class Room;
class Tunnel;

class Minimap : public Component {
 public:
  static inline SingleInstance<Minimap, InstancePolicy::NewestWins> inst;

  Ref<Camera> minimapRendCam;
  Ref<MinimapRoom> miniroomInst;
  Ref<MinimapRoomConnection> minitunnelInst;
  /// The width and depth of the camera's view.
  Vector3 minimapArea;
  Vector3 levelFloorSize;
  /// The largest room size seen, x and z taken apart.
  Vector3 biggestRoomSize;
  std::vector<Ref<MinimapRoom>> minirooms;
  std::vector<Ref<MinimapRoomConnection>> minitunnels;

  void Awake() override;
  void Start() override;

  float height() const;
  float width() const;
  Vector3 BiggestRoomSize() const { return biggestRoomSize; }

  void createMinirooms(Vector3 floorSize, const std::vector<Ref<Room>>& rooms);
  void createMinitunnel(Tunnel* tunnel);
  void onDoneGenerating();
  /// The floor, centred on the origin, maps onto the camera's view, centred on the minimap object.
  Vector3 worldPosToMinimap(const Vector3& worldPos) const;

  static void Describe(Fields<Minimap>& f);

 private:
  void Unsubscribe();
  bool subscribed_ = false;
};
