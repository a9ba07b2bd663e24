/*
 * Holds a triangle mesh as parallel vertex streams plus an index list, and builds the primitive
 * shapes. The setters replace a whole stream and call Touch() after the change. Vertices must be
 * set before triangles, because SetTriangles checks indices against the current vertex count.
 * Triangles are wound so that the cross product of their first two edges points outward, which
 * RecalculateNormals relies on.
 */
#include "platform/render/Mesh.h"

#include <cmath>

#include "platform/core/Log.h"

void Mesh::SetVertices(std::vector<Vector3> v) {
  vertices_ = std::move(v);
  // The box depends on the vertices alone, so it is refreshed here and not by the other setters.
  // Existing triangles are kept and not checked again.
  RecalculateBounds();
  Touch();
}

void Mesh::SetTriangles(std::vector<int> t) {
  if (t.size() % 3 != 0) {
    Log::Error("Mesh '{}': {} triangle indices are not whole triangles", name, t.size());
    return;
  }
  // The whole list is checked before anything is stored, so a refused call leaves the old
  // triangles in place.
  for (int i : t) {
    if (i < 0 || i >= vertexCount()) {
      Log::Error("Mesh '{}': triangle index {} is outside the {} vertices", name, i, vertexCount());
      return;
    }
  }
  triangles_ = std::move(t);
  Touch();
}

void Mesh::SetNormals(std::vector<Vector3> n) {
  normals_ = std::move(n);
  Touch();
}

void Mesh::SetUV(std::vector<Vector2> uv) {
  uv_ = std::move(uv);
  Touch();
}

void Mesh::SetColors(std::vector<Color> c) {
  colors_ = std::move(c);
  Touch();
}

void Mesh::Clear() {
  vertices_.clear();
  triangles_.clear();
  normals_.clear();
  uv_.clear();
  colors_.clear();
  bounds_ = Bounds();
  Touch();
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  // Starts from a real vertex, not from zero, so a mesh far from the origin doesn't get a box
  // stretched to include it.
  Vector3 mn = vertices_[0], mx = vertices_[0];
  for (const Vector3& v : vertices_) {
    mn = Vector3::Min(mn, v);
    mx = Vector3::Max(mx, v);
  }
  bounds_.SetMinMax(mn, mx);
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> n(vertices_.size());
  for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    const int a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
    // SetVertices may have shortened the list after the triangles were checked; such triangles are
    // skipped to keep the reads in range.
    if (a >= vertexCount() || b >= vertexCount() || c >= vertexCount()) continue;
    // Unnormalised: larger triangles weigh more.
    const Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    n[a] += face;
    n[b] += face;
    n[c] += face;
  }
  // Vertices shared between triangles end up with a blended, smooth normal. Faces with their own
  // copies of a corner keep a hard edge.
  for (Vector3& v : n) v = v.normalized();
  normals_ = std::move(n);
  Touch();
}

namespace {
// Adds a quad with corners in clockwise order seen from the front.
void AddQuad(std::vector<Vector3>& v, std::vector<Vector3>& n, std::vector<Vector2>& uv, std::vector<int>& t,
             const Vector3 (&corners)[4], const Vector3& normal) {
  // Indices are relative to the vertices already present: the second quad starts at 4 and adds 4,
  // 5, 6, 4, 6, 7. The corners are not shared with other quads, so each face keeps its own normal
  // and texture coordinates.
  const int base = static_cast<int>(v.size());
  const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};  // bottom-left, top-left, top-right, bottom-right
  for (int i = 0; i < 4; ++i) {
    v.push_back(corners[i]);
    n.push_back(normal);
    uv.push_back(uvs[i]);
  }
  for (int i : {0, 1, 2, 0, 2, 3}) t.push_back(base + i);
}
}  // namespace

std::shared_ptr<Mesh> Mesh::CreatePrimitive(PrimitiveType type) {
  auto mesh = std::make_shared<Mesh>();
  std::vector<Vector3> v, n;
  std::vector<Vector2> uv;
  std::vector<int> t;
  switch (type) {
    case PrimitiveType::Cube: {
      mesh->name = "Cube";
      // Each face from its own outside: bottom-left, top-left, top-right, bottom-right.
      const float h = 0.5f;
      // Six faces of four vertices make 24 vertices and 36 indices, in a cube of side 1 around the
      // origin.
      AddQuad(v, n, uv, t, {{-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}}, {0, 0, -1});  // front (-z)
      AddQuad(v, n, uv, t, {{h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}}, {0, 0, 1});      // back (+z)
      AddQuad(v, n, uv, t, {{h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}}, {1, 0, 0});      // right
      AddQuad(v, n, uv, t, {{-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}}, {-1, 0, 0});  // left
      AddQuad(v, n, uv, t, {{-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}}, {0, 1, 0});      // top
      AddQuad(v, n, uv, t, {{-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}}, {0, -1, 0});  // bottom
      break;
    }
    case PrimitiveType::Quad:
      mesh->name = "Quad";
      AddQuad(v, n, uv, t, {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}}, {0, 0, -1});
      break;
    case PrimitiveType::Plane:
      mesh->name = "Plane";
      // A square of 10 by 10 units facing up, made of just two triangles.
      AddQuad(v, n, uv, t, {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}}, {0, 1, 0});
      break;
    case PrimitiveType::Sphere: {
      mesh->name = "Sphere";
      const int rings = 16, segments = 24;
      for (int r = 0; r <= rings; ++r) {
        const float lat = Mathf::PI * static_cast<float>(r) / rings;  // 0 at the top
        // Runs to `segments` inclusive: the last column repeats the first one's positions but has
        // u = 1 instead of 0, so the texture doesn't run backwards across the seam. That makes 17
        // rows of 25 vertices.
        for (int s = 0; s <= segments; ++s) {
          const float lon = 2 * Mathf::PI * static_cast<float>(s) / segments;
          const Vector3 dir(std::sin(lat) * std::sin(lon), std::cos(lat), std::sin(lat) * std::cos(lon));
          v.push_back(dir * 0.5f);
          // `dir` has length 1, so it serves as the normal unchanged while the position is halved
          // to a radius of 0.5.
          n.push_back(dir);
          uv.push_back({static_cast<float>(s) / segments, 1 - static_cast<float>(r) / rings});
        }
      }
      for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
          // `b` lies directly below `a`, one row of 25 further on: the first cell has a = 0, b =
          // 25 and the triangles 0, 26, 1 and 0, 25, 26. At the poles one triangle of each cell
          // collapses to zero area, because a whole row shares one point.
          const int a = r * (segments + 1) + s, b = a + segments + 1;
          for (int i : {a, b + 1, a + 1, a, b, b + 1}) t.push_back(i);
        }
      }
      break;
    }
    case PrimitiveType::Cylinder: {
      mesh->name = "Cylinder";
      const int segments = 24;
      for (int s = 0; s <= segments; ++s) {
        const float lon = 2 * Mathf::PI * static_cast<float>(s) / segments;
        const Vector3 dir(std::sin(lon), 0, std::cos(lon));
        // Bottom before top, so even indices are at y = -1 and odd ones at y = 1; the side indices
        // below depend on this order.
        for (float y : {-1.0f, 1.0f}) {
          v.push_back(dir * 0.5f + Vector3(0, y, 0));
          n.push_back(dir);
          uv.push_back({static_cast<float>(s) / segments, y > 0 ? 1.0f : 0.0f});
        }
      }
      for (int s = 0; s < segments; ++s) {
        const int a = s * 2;  // a bottom, a + 1 top, then the next column
        for (int i : {a, a + 3, a + 1, a, a + 2, a + 3}) t.push_back(i);
      }
      // The caps get their own rim vertices because their normals point up or down, while those of
      // the side point outward. With y at 1 or -1, (0, y, 0) is already a unit normal.
      for (float y : {1.0f, -1.0f}) {
        const int centre = static_cast<int>(v.size());
        v.push_back({0, y, 0});
        n.push_back({0, y, 0});
        uv.push_back({0.5f, 0.5f});
        for (int s = 0; s <= segments; ++s) {
          const float lon = 2 * Mathf::PI * static_cast<float>(s) / segments;
          v.push_back({0.5f * std::sin(lon), y, 0.5f * std::cos(lon)});
          n.push_back({0, y, 0});
          uv.push_back({0.5f + 0.5f * std::sin(lon), 0.5f + 0.5f * std::cos(lon)});
        }
        for (int s = 0; s < segments; ++s) {
          if (y > 0) {
            // The rim starts at centre + 1. The bottom cap swaps the two rim indices, since the
            // same order seen from below would face inward.
            for (int i : {centre, centre + 1 + s, centre + 2 + s}) t.push_back(i);
          } else {
            for (int i : {centre, centre + 2 + s, centre + 1 + s}) t.push_back(i);
          }
        }
      }
      break;
    }
  }
  // Goes first: the triangles set last would be refused against an empty vertex list.
  mesh->SetVertices(std::move(v));
  mesh->SetNormals(std::move(n));
  mesh->SetUV(std::move(uv));
  mesh->SetTriangles(std::move(t));
  return mesh;
}
