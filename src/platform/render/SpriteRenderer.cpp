/*
 * Turns a sprite's size, pivot and flips into a quad in world space, laid out by its alignment.
 * The short WorldCorners supplies a centred one-unit square when there is no sprite, and bounds()
 * boxes the same corners.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/GameObject.h"

void SpriteRenderer::WorldCorners(const Vector3& cameraRight, const Vector3& cameraUp, Vector3 (&out)[4]) const {
  WorldCorners(sprite ? sprite->size() : Vector2(1, 1), sprite ? sprite->pivot : Vector2(0.5f, 0.5f), cameraRight,
               cameraUp, out);
}

void SpriteRenderer::WorldCorners(Vector2 size, Vector2 pivot, const Vector3& cameraRight, const Vector3& cameraUp,
                                  Vector3 (&out)[4]) const {
  const Transform& t = transform();
  // Flipping mirrors the picture about the pivot.
  float x0 = -pivot.x * size.x, x1 = (1 - pivot.x) * size.x;
  float y0 = -pivot.y * size.y, y1 = (1 - pivot.y) * size.y;
  // Size 2 and pivot 0.25 give x from -0.5 to 1.5; flipped, 0.5 to -1.5. Corners keep their
  // picture order, so one flip reverses the winding.
  if (flipX) {
    x0 = -x0;
    x1 = -x1;
  }
  if (flipY) {
    y0 = -y0;
    y1 = -y1;
  }
  const Vector2 local[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
  const Vector3 scale = t.lossyScale();
  const Vector3 origin = t.position();
  if (alignment == SpriteAlignment::Billboard) {
    for (int i = 0; i < 4; ++i) {
      out[i] = origin + cameraRight * (local[i].x * scale.x) + cameraUp * (local[i].y * scale.y);
    }
    return;
  }
  const Quaternion q = t.rotation();
  for (int i = 0; i < 4; ++i) {
    // Flat lays the picture's height along local z, so it takes the z scale.
    const Vector3 p = alignment == SpriteAlignment::Flat ? Vector3(local[i].x * scale.x, 0, local[i].y * scale.z)
                                                         : Vector3(local[i].x * scale.x, local[i].y * scale.y, 0);
    out[i] = origin + q * p;
  }
}

Bounds SpriteRenderer::bounds() const {
  Vector3 c[4];
  WorldCorners(Vector3::right(), Vector3::up(), c);
  // Starts from a corner so the box does not take in the world origin.
  Bounds b(c[0], Vector3());
  for (int i = 1; i < 4; ++i) b.Encapsulate(c[i]);
  return b;
}
