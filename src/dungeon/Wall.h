#pragma once
// A wall piece of a room. Its statics are the wall test shared by the gun, the enemies and the rewards.
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "platform/physics/LayerMask.h"

class Wall : public Component {
 public:
  /// The layers "MainWall" and "RicochetElement".
  static LayerMask mask() { return LayerMask(LayerMask::GetMask("MainWall", "RicochetElement")); }
  static int maskValue() { return mask().value; }
  /// Whether a ray from the origin along the direction meets a wall within maxDistance.
  static bool IsThereWall(const Vector3& origin, const Vector3& direction, float maxDistance);

  static void Describe(Fields<Wall>&) {}
};
