#pragma once
// A soft round shadow on the floor plane under its object (characters, bullets, pick-ups): one dark blob
// that keeps its place under the object wherever it moves, fading out as the object rises.
#include "platform/render/Renderer.h"

class BlobShadow : public Renderer {
 public:
  BlobShadow() : Renderer(RendererKind::Shadow) {}

  float radius = 0.5f;        // world units, at the floor
  float opacity = 0.45f;      // at the centre
  float floorHeight = 0;      // the plane it lies on (world y)
  float fadeHeight = 4;       // above the floor by this much it has gone
  Vector2 offset;             // on the floor, x and z from under the object

  static void Describe(Fields<BlobShadow>& f);
  Bounds bounds() const override;
  /// The blob's centre on the floor and how dark it is now (0 when gone).
  Vector3 centre() const;
  float currentOpacity() const;
};
