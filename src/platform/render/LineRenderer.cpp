/*
 * Stores a polyline's points and converts them to world space when asked. WorldPositions() applies
 * the object's transform unless the points are world points already, and bounds() encloses its
 * result, so both follow `useWorldSpace`.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

void LineRenderer::SetPosition(int index, const Vector3& p) {
  if (index < 0 || index >= positionCount()) {
    Log::Error("LineRenderer on '{}': position {} is outside its {} positions", gameObject().name, index,
               positionCount());
    return;
  }
  positions[static_cast<std::size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
  // Unlike SetPosition, a bad index is not logged here and yields the zero vector.
  if (index < 0 || index >= positionCount()) return Vector3();
  return positions[static_cast<std::size_t>(index)];
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
  if (useWorldSpace) return positions;
  std::vector<Vector3> out;
  out.reserve(positions.size());
  const Transform& t = transform();
  for (const Vector3& p : positions) out.push_back(t.TransformPoint(p));
  return out;
}

Bounds LineRenderer::bounds() const {
  const std::vector<Vector3> w = WorldPositions();
  // Without points there is no w[0] to start the box from.
  if (w.empty()) return Renderer::bounds();
  Bounds b(w[0], Vector3());
  for (const Vector3& p : w) b.Encapsulate(p);
  return b;
}
