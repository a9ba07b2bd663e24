#pragma once
// Geometry built at run time or from primitives. Triangles are front-facing when their corners run
// clockwise as seen from the front (so cross(b - a, c - a) points out of the front face).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/EnumNames.h"
#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

enum class PrimitiveType { Cube, Quad, Plane, Sphere, Cylinder };
ENUM_NAMES(PrimitiveType, {PrimitiveType::Cube, "Cube"}, {PrimitiveType::Quad, "Quad"}, {PrimitiveType::Plane, "Plane"},
           {PrimitiveType::Sphere, "Sphere"}, {PrimitiveType::Cylinder, "Cylinder"});

class Mesh {
 public:
  std::string name;

  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<int>& triangles() const { return triangles_; }
  const std::vector<Vector3>& normals() const { return normals_; }
  const std::vector<Vector2>& uv() const { return uv_; }
  const std::vector<Color>& colors() const { return colors_; }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }

  /// Also recomputes the bounds.
  void SetVertices(std::vector<Vector3> v);
  /// Index triples into the vertices; a list that is not whole triangles or reaches past the vertices is
  /// refused with a logged error, and the mesh keeps its triangles.
  void SetTriangles(std::vector<int> t);
  /// Normals, texture coordinates and colours apply when they have one entry per vertex.
  void SetNormals(std::vector<Vector3> n);
  void SetUV(std::vector<Vector2> uv);
  void SetColors(std::vector<Color> c);
  void Clear();

  /// Area-weighted normals of the triangles around each vertex.
  void RecalculateNormals();
  void RecalculateBounds();
  const Bounds& bounds() const { return bounds_; }

  /// Changes whenever the geometry changes (the window backend re-uploads then).
  std::uint64_t version() const { return version_; }

  /// A unit cube, a 1x1 quad facing -z, a 10x10 plane facing up, a sphere of diameter 1, or a cylinder of
  /// diameter 1 and height 2; all centred on the origin.
  static std::shared_ptr<Mesh> CreatePrimitive(PrimitiveType type);

 private:
  void Touch() { ++version_; }

  std::vector<Vector3> vertices_;
  std::vector<int> triangles_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uv_;
  std::vector<Color> colors_;
  Bounds bounds_;
  std::uint64_t version_ = 1;
};
