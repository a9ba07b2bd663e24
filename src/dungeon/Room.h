#pragma once
// One room of a floor. So far it keeps which room is lit and which one the hero is in; the tile template,
// doors, enemies, locking and clearing are still to come.
#include <string>

#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

class Room : public Component {
 public:
  /// The room lit last.
  static inline Ref<Room> currentRoom;
  /// The room the hero plays in.
  static inline Ref<Room> activeRoom;
  /// The name of the room the camera keeps to.
  static inline std::string currRoomName;

  /// Tilemap width, 0, tilemap depth.
  Vector3Int templateSize;
  bool isLit = false;
  bool entered = false;

  Vector3 TemplateSize() const { return static_cast<Vector3>(templateSize); }

  void lightUp();
  void lightDown();
  void enterRoom();
  void exitRoom();

  static void Describe(Fields<Room>& f) { f("templateSize", &Room::templateSize); }
};
