#pragma once
// Delaunay triangulation of room positions in the ground plane (x, z): an incremental triangulation of
// the points sorted by x, turned into half-edges and flipped until every edge is locally Delaunay.
// Records refer to one another by index into the lists of a Triangulation. One point is represented by
// several vertices (a new one each time it is connected), so vertices are matched by position. The
// predicates work in double precision so that the whole-number room positions are judged exactly.
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace Delaunay {

struct Vertex {
  Vector3 position;
  /// A half-edge leaving this vertex (-1 before the half-edge structure exists).
  int halfEdge = -1;
  /// The site this point belongs to (index into the input list), or -1.
  int ownerRoom = -1;

  Vector2 GetPos2D_XZ() const { return {position.x, position.z}; }
};

struct HalfEdge {
  int v = -1;  // the vertex it points to
  int t = -1;  // the triangle it bounds
  int nextEdge = -1, prevEdge = -1;
  /// The neighbour's half-edge along the same edge the other way; -1 on the hull.
  int oppositeEdge = -1;
};

struct Edge {
  int v1 = -1, v2 = -1;
};

struct Triangle {
  int v1 = -1, v2 = -1, v3 = -1;
  int halfEdge = -1;
  void ChangeOrientation() { std::swap(v1, v2); }
};

struct Site {
  Vector3 position;
  /// What the caller knows the site by (a room's index).
  int id = 0;
};

struct Triangulation {
  std::vector<Vertex> vertices;
  std::vector<Triangle> triangles;
  std::vector<HalfEdge> halfEdges;
  std::vector<Edge> edges;
  /// Flip passes run, the last one flipping nothing unless the limit was reached.
  int flipPasses = 0;

  int AddVertex(const Vector3& position, int owner) {
    vertices.push_back({position, -1, owner});
    return static_cast<int>(vertices.size()) - 1;
  }
  const Vector3& Pos(int vertex) const { return vertices[static_cast<std::size_t>(vertex)].position; }
};

class DelaunayStuff {
 public:
  static constexpr int kMaxFlipPasses = 100000;

  /// The Delaunay triangulation of the sites; every vertex carries its site.
  static Triangulation TriangulateByFlippingEdges(const std::vector<Site>& sites);
  /// The incremental triangulation of the points (vertex indices of `t`).
  static void TriangulatePoints(Triangulation& t, std::vector<int> points);
  /// Orients every triangle clockwise and builds the half-edges with their opposites.
  static void TransformFromTriangleToHalfEdge(Triangulation& t);
  static void OrientTrianglesClockwise(Triangulation& t);
  static void FlipEdge(Triangulation& t, int one);

  // Predicates on ground points.
  static bool IsTriangleOrientedClockwise(const Vector2& p1, const Vector2& p2, const Vector2& p3);
  /// Below 0: d is inside the circle through a, b, c (clockwise); 0 on it; above 0 outside.
  static double IsPointInsideOutsideOrOnCircle(const Vector2& a, const Vector2& b, const Vector2& c, const Vector2& d);
  static bool IsQuadrilateralConvex(const Vector2& a, const Vector2& b, const Vector2& c, const Vector2& d);
  static bool AreLinesIntersecting(const Vector2& l1_p1, const Vector2& l1_p2, const Vector2& l2_p1,
                                   const Vector2& l2_p2, bool shouldIncludeEndPoints);
};

}  // namespace Delaunay
