/*
 * Builds the result inside one Triangulation: TriangulatePoints makes the triangles, the half-edge
 * step orients and links them, and the flip loop rewires those records without adding more. The
 * order matters, because a flip needs the opposite links, and those are found by relying on
 * clockwise triangles, whose shared edge runs one way in one and the other way in its neighbour.
 */
#include "dungeon/Delaunay.h"

#include <algorithm>
#include <numeric>

#include "platform/core/Log.h"

namespace Delaunay {

namespace {

struct P {
  double x, y;
};
P Of(const Vector2& v) { return {v.x, v.y}; }
// Drops the height: the world z becomes the y of the ground point.
P XZ(const Vector3& v) { return {v.x, v.z}; }

// The determinant is twice the signed area, positive for counter-clockwise corners: (0,0), (1,0),
// (0,1) gives 1 and so false. Corners on one line give 0 and count as clockwise.
bool Clockwise(P p1, P p2, P p3) {
  const double det = p1.x * p2.y + p3.x * p1.y + p2.x * p3.y - p1.x * p3.y - p3.x * p2.y - p2.x * p1.y;
  return !(det > 0);
}

// Moves d to the origin and takes the in-circle determinant. For the clockwise corners (0,0),
// (0,2), (2,0), the centre (1,1) gives -8 and the point (2,2), on the circle, gives 0.
double Circle(P a, P b, P c, P d) {
  const double ax = a.x - d.x, ay = a.y - d.y, bx = b.x - d.x, by = b.y - d.y, cx = c.x - d.x, cy = c.y - d.y;
  const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
  return ax * by * c2 + ay * b2 * cx + a2 * bx * cy - cx * by * a2 - cy * b2 * ax - c2 * bx * ay;
}

// Compares the turn of abc with the turns that d makes with each side. The shape is convex when
// exactly one of the three differs, so that d lies beyond a single side. With none differing d is
// inside the triangle, and with two it lies beyond a corner.
bool Convex(P a, P b, P c, P d) {
  const bool abc = Clockwise(a, b, c), abd = Clockwise(a, b, d), bcd = Clockwise(b, c, d), cad = Clockwise(c, a, d);
  return (abc && abd && bcd && !cad) || (abc && abd && !bcd && cad) || (abc && !abd && bcd && cad) ||
         (!abc && !abd && !bcd && cad) || (!abc && !abd && bcd && !cad) || (!abc && abd && !bcd && !cad);
}

// ua and ub are the fractions along each line where the two meet: (0,0)-(2,2) and (0,2)-(2,0) give
// 0.5 for both. Parallel lines have a zero denominator and count as not meeting, even when they
// overlap.
bool Intersecting(P l1p1, P l1p2, P l2p1, P l2p2, bool includeEnds) {
  const double denominator = (l1p2.x - l1p1.x) * (l2p2.y - l2p1.y) - (l1p2.y - l1p1.y) * (l2p2.x - l2p1.x);
  if (denominator == 0) return false;
  const double ua = ((l1p1.y - l2p1.y) * (l2p2.x - l2p1.x) - (l1p1.x - l2p1.x) * (l2p2.y - l2p1.y)) / denominator;
  const double ub = ((l1p2.x - l1p1.x) * (l1p1.y - l2p1.y) - (l1p2.y - l1p1.y) * (l1p1.x - l2p1.x)) / denominator;
  if (includeEnds) return ua >= 0 && ua <= 1 && ub >= 0 && ub <= 1;
  return ua > 0 && ua < 1 && ub > 0 && ub < 1;
}

/// The platform's vector equality: squared distance below the single-precision square of 1e-5.
bool SamePosition(const Vector3& a, const Vector3& b) { return (a - b).sqrMagnitude() < 1e-5f * 1e-5f; }

}  // namespace

bool DelaunayStuff::IsTriangleOrientedClockwise(const Vector2& p1, const Vector2& p2, const Vector2& p3) {
  return Clockwise(Of(p1), Of(p2), Of(p3));
}

double DelaunayStuff::IsPointInsideOutsideOrOnCircle(const Vector2& a, const Vector2& b, const Vector2& c,
                                                     const Vector2& d) {
  return Circle(Of(a), Of(b), Of(c), Of(d));
}

bool DelaunayStuff::IsQuadrilateralConvex(const Vector2& a, const Vector2& b, const Vector2& c, const Vector2& d) {
  return Convex(Of(a), Of(b), Of(c), Of(d));
}

bool DelaunayStuff::AreLinesIntersecting(const Vector2& l1_p1, const Vector2& l1_p2, const Vector2& l2_p1,
                                         const Vector2& l2_p2, bool shouldIncludeEndPoints) {
  return Intersecting(Of(l1_p1), Of(l1_p2), Of(l2_p1), Of(l2_p2), shouldIncludeEndPoints);
}

void DelaunayStuff::TriangulatePoints(Triangulation& t, std::vector<int> points) {
  // Going from left to right, a new point cannot lie strictly inside the hull built so far, so it
  // only has to be joined to the edges it can see. Fewer than three points leave no triangles.
  std::stable_sort(points.begin(), points.end(), [&](int a, int b) { return t.Pos(a).x < t.Pos(b).x; });
  if (points.size() < 3) return;
  // Triangles get their own copies of the points, so the vertices passed in stay unconnected.
  auto copy = [&](int point) { return t.AddVertex(t.Pos(point), t.vertices[static_cast<std::size_t>(point)].ownerRoom); };
  Triangle first{copy(points[0]), copy(points[1]), copy(points[2])};
  t.triangles.push_back(first);
  t.edges = {{first.v1, first.v2}, {first.v2, first.v3}, {first.v3, first.v1}};

  // The edges as ground segments, kept beside the list for the visibility scans.
  struct Segment {
    P a, b;
  };
  std::vector<Segment> segments;
  for (const Edge& e : t.edges) segments.push_back({XZ(t.Pos(e.v1)), XZ(t.Pos(e.v2))});

  std::vector<Edge> collected;
  for (std::size_t i = 3; i < points.size(); ++i) {
    const int point = points[i];
    const P p = XZ(t.Pos(point));
    const int owner = t.vertices[static_cast<std::size_t>(point)].ownerRoom;
    collected.clear();
    // Fixed before the scan, and the new edges wait in collected, so the edges made for this point
    // do not block its own view.
    const std::size_t edgeCount = t.edges.size();
    for (std::size_t j = 0; j < edgeCount; ++j) {
      const Segment& ej = segments[j];
      const P mid{(ej.a.x + ej.b.x) / 2, (ej.a.y + ej.b.y) / 2};
      const double minX = std::min(p.x, mid.x), maxX = std::max(p.x, mid.x);
      const double minY = std::min(p.y, mid.y), maxY = std::max(p.y, mid.y);
      bool visible = true;
      for (std::size_t k = 0; k < edgeCount && visible; ++k) {
        if (k == j) continue;
        const Segment& ek = segments[k];
        // Segments whose boxes are apart cannot meet.
        if (std::max(ek.a.x, ek.b.x) < minX || std::min(ek.a.x, ek.b.x) > maxX || std::max(ek.a.y, ek.b.y) < minY ||
            std::min(ek.a.y, ek.b.y) > maxY) {
          continue;
        }
        // End points count as hits. An edge listed twice, because two triangles share it, is
        // therefore hidden by its twin, as the sight line ends on its midpoint.
        if (Intersecting(p, mid, ek.a, ek.b, true)) visible = false;
      }
      if (!visible) continue;
      const Edge e = t.edges[j];
      // The point is added twice for each visible edge: a serves the triangle and one new side, b
      // only the other side.
      const int a = t.AddVertex(t.Pos(point), owner);
      const int b = t.AddVertex(t.Pos(point), owner);
      collected.push_back({e.v1, a});
      collected.push_back({e.v2, b});
      t.triangles.push_back({e.v1, a, e.v2});
    }
    for (const Edge& e : collected) {
      t.edges.push_back(e);
      segments.push_back({XZ(t.Pos(e.v1)), XZ(t.Pos(e.v2))});
    }
  }
}

// Swaps corners without touching half-edges, so it has to run before those are built.
void DelaunayStuff::OrientTrianglesClockwise(Triangulation& t) {
  for (Triangle& tri : t.triangles) {
    if (!Clockwise(XZ(t.Pos(tri.v1)), XZ(t.Pos(tri.v2)), XZ(t.Pos(tri.v3)))) tri.ChangeOrientation();
  }
}

void DelaunayStuff::TransformFromTriangleToHalfEdge(Triangulation& t) {
  OrientTrianglesClockwise(t);
  t.halfEdges.clear();
  for (std::size_t i = 0; i < t.triangles.size(); ++i) {
    Triangle& tri = t.triangles[i];
    // Triangle i owns half-edges 3i to 3i+2. The first points to v1 and so comes from v3, which is
    // why the one leaving v1 is he2.
    const int he1 = static_cast<int>(t.halfEdges.size()), he2 = he1 + 1, he3 = he1 + 2;
    const int ti = static_cast<int>(i);
    t.halfEdges.push_back({tri.v1, ti, he2, he3, -1});
    t.halfEdges.push_back({tri.v2, ti, he3, he1, -1});
    t.halfEdges.push_back({tri.v3, ti, he1, he2, -1});
    t.vertices[static_cast<std::size_t>(tri.v1)].halfEdge = he2;
    t.vertices[static_cast<std::size_t>(tri.v2)].halfEdge = he3;
    t.vertices[static_cast<std::size_t>(tri.v3)].halfEdge = he1;
    tri.halfEdge = he1;
  }
  const std::size_t n = t.halfEdges.size();
  for (std::size_t i = 0; i < n; ++i) {
    HalfEdge& he = t.halfEdges[i];
    const Vector3& to = t.Pos(he.v);
    const Vector3& from = t.Pos(t.halfEdges[static_cast<std::size_t>(he.prevEdge)].v);
    for (std::size_t j = 0; j < n; ++j) {
      if (j == i) continue;
      const HalfEdge& other = t.halfEdges[j];
      // The neighbour's half-edge has the same ends in reverse. Positions are compared because
      // neighbours hold different vertex indices for the same point; the first match is taken.
      if (SamePosition(t.Pos(other.v), from) &&
          SamePosition(t.Pos(t.halfEdges[static_cast<std::size_t>(other.prevEdge)].v), to)) {
        he.oppositeEdge = static_cast<int>(j);
        break;
      }
    }
  }
}

// Replaces the diagonal a-c of two adjacent triangles with b-d, reusing their six half-edges. The
// given half-edge must have an opposite. Opposite links stay valid: the four outer half-edges keep
// their end positions, while e1 and e4 now run along b-d in opposite directions. The edges list is
// not updated.
void DelaunayStuff::FlipEdge(Triangulation& t, int one) {
  auto& H = t.halfEdges;
  auto he = [&](int i) -> HalfEdge& { return H[static_cast<std::size_t>(i)]; };
  const int e1 = one, e2 = he(e1).nextEdge, e3 = he(e1).prevEdge, e4 = he(e1).oppositeEdge;
  const int e5 = he(e4).nextEdge, e6 = he(e4).prevEdge;
  const int a = he(e1).v, b = he(e2).v, c = he(e3).v, d = he(e5).v;
  const int t1 = he(e1).t, t2 = he(e4).t;
  auto set = [&](int e, int next, int prev, int v, int tri) {
    he(e).nextEdge = next;
    he(e).prevEdge = prev;
    he(e).v = v;
    he(e).t = tri;
  };
  set(e1, e3, e5, b, t1);
  set(e2, e4, e6, b, t2);
  set(e3, e5, e1, c, t1);
  set(e4, e6, e2, d, t2);
  set(e5, e1, e3, d, t1);
  set(e6, e2, e4, a, t2);
  // e1 and e4 no longer leave c and a, so both corners are given half-edges that still do.
  t.vertices[static_cast<std::size_t>(a)].halfEdge = e2;
  t.vertices[static_cast<std::size_t>(c)].halfEdge = e5;
  Triangle& tri1 = t.triangles[static_cast<std::size_t>(t1)];
  tri1 = {b, c, d, e3};
  Triangle& tri2 = t.triangles[static_cast<std::size_t>(t2)];
  tri2 = {b, d, a, e4};
}

Triangulation DelaunayStuff::TriangulateByFlippingEdges(const std::vector<Site>& sites) {
  Triangulation t;
  std::vector<int> points(sites.size());
  // The owner is the site's index in the input list, not its id.
  for (std::size_t i = 0; i < sites.size(); ++i) points[i] = t.AddVertex(sites[i].position, static_cast<int>(i));
  TriangulatePoints(t, std::move(points));
  TransformFromTriangleToHalfEdge(t);

  bool flipped = true;
  for (t.flipPasses = 0; t.flipPasses < kMaxFlipPasses && flipped;) {
    ++t.flipPasses;
    flipped = false;
    for (std::size_t i = 0; i < t.halfEdges.size(); ++i) {
      const HalfEdge& e1 = t.halfEdges[i];
      if (e1.oppositeEdge < 0) continue;
      // The edge runs from c to a, b is this triangle's third corner and d the neighbour's, as in
      // FlipEdge.
      const P a = XZ(t.Pos(e1.v));
      const P b = XZ(t.Pos(t.halfEdges[static_cast<std::size_t>(e1.nextEdge)].v));
      const P c = XZ(t.Pos(t.halfEdges[static_cast<std::size_t>(e1.prevEdge)].v));
      const HalfEdge& opposite = t.halfEdges[static_cast<std::size_t>(e1.oppositeEdge)];
      const P d = XZ(t.Pos(t.halfEdges[static_cast<std::size_t>(opposite.nextEdge)].v));
      // Flips only when d is strictly inside the circle, the new diagonal stays within the shape,
      // and the result would not call for flipping back. With a (0,0), b (2,1), c (4,0), d (2,-1)
      // the circle tests give -24 and 24, so a-c becomes b-d. Four points on one circle give 0 and
      // stay as they are.
      if (Circle(a, b, c, d) < 0 && Convex(a, b, c, d) && !(Circle(b, c, d, a) < 0)) {
        FlipEdge(t, static_cast<int>(i));
        flipped = true;
      }
    }
  }
  // Reached when the last allowed pass still flipped an edge; the triangulation is returned as it
  // stands.
  if (flipped) Log::Info("Stuck in endless loop");
  return t;
}

}  // namespace Delaunay
