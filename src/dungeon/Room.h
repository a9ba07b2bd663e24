#pragma once
// One room of a floor: what bullets, enemies and pick-ups read of it (the room the hero is in, its size in
// tiles and its position).
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

class Room : public Component {
 public:
  /// The room the hero is in.
  static inline Ref<Room> activeRoom;
  /// The room lit last.
  static inline Ref<Room> currentRoom;

  /// Tilemap width, 0, tilemap depth.
  Vector3Int templateSize;
  Vector3 TemplateSize() const { return static_cast<Vector3>(templateSize); }

  void lightUp();

  static void Describe(Fields<Room>& f) { f("templateSize", &Room::templateSize); }
};
