#pragma once
// A polyline drawn as a band of the given width that faces the camera.
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Renderer.h"

class LineRenderer : public Renderer {
 public:
  LineRenderer() : Renderer(RendererKind::Line) {}

  std::vector<Vector3> positions;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::white();
  Color endColor = Color::white();
  /// Positions are world points; otherwise they are in the object's local space.
  bool useWorldSpace = true;
  /// Joins the last point back to the first.
  bool loop = false;

  static void Describe(Fields<LineRenderer>& f);

  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int n) { positions.resize(n > 0 ? static_cast<std::size_t>(n) : 0); }
  /// Out-of-range indices are refused with a logged error.
  void SetPosition(int index, const Vector3& p);
  Vector3 GetPosition(int index) const;
  void SetWidth(float w) { startWidth = endWidth = w; }
  void SetColor(const Color& c) { startColor = endColor = c; }

  /// The positions in world space.
  std::vector<Vector3> WorldPositions() const;
  Bounds bounds() const override;
};
