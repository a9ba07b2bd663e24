/*
 * Builds a graphic's screen quad from its transform, then adds colour and clip before queueing it.
 */
#include "platform/ui/Graphic.h"

#include <cmath>

OverlayQuad Graphic::QuadFor(const RectTransform& rt, const Rect& local, const Rect& uv) {
  OverlayQuad q;
  q.uv = uv;
  const Vector3 centre = rt.TransformPoint({local.center().x, local.center().y, 0});
  const Vector3 scale = rt.lossyScale();
  const float w = local.width * std::fabs(scale.x);
  const float h = local.height * std::fabs(scale.y);
  // This is the box before rotation; the angle travels separately in rotationDegrees.
  q.screenRect = Rect(centre.x - w / 2, centre.y - h / 2, w, h);
  float z = rt.rotation().eulerAngles().z;
  // Brings the angle to a signed value: 350 becomes -10.
  if (z > 180) z -= 360;
  q.rotationDegrees = std::fabs(z) < 1e-4f ? 0.0f : z;
  // A mirrored element shows its picture mirrored.
  if (scale.x < 0) q.uv = Rect(q.uv.xMax(), q.uv.y, -q.uv.width, q.uv.height);
  // A full uv of (0, 0, 1, 1) becomes (0, 1, 1, -1).
  if (scale.y < 0) q.uv = Rect(q.uv.x, q.uv.yMax(), q.uv.width, -q.uv.height);
  return q;
}

void Graphic::Populate(const GraphicDrawContext& ctx, OverlayDrawList& out) {
  OverlayQuad q = QuadFor(ctx.rect, ctx.rect.rect());
  q.color = ctx.color;
  ApplyClip(ctx, q);
  out.Add(std::move(q));
}
