#pragma once
// The dark around a lit room: a wide frame of the setting's dark colour just above the floor, around the
// room's rectangle (centred on the object, `size` x and z), with a soft inner edge, so neighbouring rooms
// and whatever lies outside stay in the dark.
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/render/Renderer.h"

class DarkSurround : public Renderer {
 public:
  DarkSurround() : Renderer(RendererKind::Surround) {}

  Vector2 size{10, 10};
  Color color = Color(0.02f, 0.02f, 0.03f, 1);
  float softEdge = 1.0f;  // world units of fade from the room's edge outward
  float reach = 80;       // how far the dark extends beyond the room
  float height = 2.5f;    // above the object (over the floor and low props)

  static void Describe(Fields<DarkSurround>& f);
  Bounds bounds() const override;
};
