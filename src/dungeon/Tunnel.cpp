/*
 * Lays a noisy path between two doors and wraps a tube mesh around it. init stores the doors and
 * their reversed normals, then calls generate, which shapes the core spline, samples it into the
 * detail spline with random shifts and hands the tunnel to its tube. Rebuild then reads the
 * finished detail path, so it has to come last. Running generate again shakes the path afresh but
 * adds no more curves once firstGen is cleared.
 */
#include "dungeon/Tunnel.h"

#include <cmath>

#include "dungeon/Door.h"
#include "dungeon/Room.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/services/Noise.h"
#include "platform/services/Random.h"
#include "platform/spline/BezierSpline.h"

REGISTER_COMPONENT(Tunnel, "Tunnel");
REGISTER_COMPONENT(ProceduralCylinder, "ProceduralCylinder");

// The end markers move onto the doors before generate reads them. The normals are the doors' own
// reversed: a door Normal of (0, 0, 1) starts the path along (0, 0, -1).
void Tunnel::init(Door& doorOut, Door& doorIn) {
  door1 = &doorOut;
  door2 = &doorIn;
  doorOut.setTunnel(this);
  doorIn.setTunnel(this);
  if (pos1) pos1->SetPosition(doorOut.transform().position());
  if (pos2) pos2->SetPosition(doorIn.transform().position());
  normal1 = -doorOut.Normal;
  normal2 = -doorIn.Normal;
  generate();
}

void Tunnel::generate() {
  const Vector3 from = pos1 ? pos1->position() : door1->transform().position();
  const Vector3 to = pos2 ? pos2->position() : door2->transform().position();
  // The path starts one unit off the door, and its handle lies normalMultiplier normals further:
  // with a unit normal and 5, six units from the door.
  door1Point = from + normal1.normalized();
  door2Point = to + normal2.normalized();
  door1NormalPoint = door1Point + normal1 * normalMultiplier;
  door2NormalPoint = door2Point + normal2 * normalMultiplier;
  auto setEnds = [&](BezierSpline& s) {
    const int last = s.ControlPointCount() - 1;
    s.SetControlPoint(0, door1Point);
    s.SetControlPoint(1, door1NormalPoint);
    s.SetControlPoint(last, door2Point);
    s.SetControlPoint(last - 1, door2NormalPoint);
  };
  // Leaving here keeps firstGen true, so a later call with both splines set still adds the curves.
  if (!coreSpline || !spline) return;
  BezierSpline& core = *coreSpline;
  setEnds(core);

  // One curve is added per started distancePerCurve, at least one: 25 units at 10 per curve give c
  // = 2.5 and three curves.
  const float c = std::max((to - from).magnitude() / distancePerCurve, 1.0f);
  if (firstGen) {
    for (int added = 0; static_cast<float>(added) < c; ++added) spline->AddCurve();
  }
  BezierSpline& detail = *spline;
  const int n = detail.ControlPointCount();
  // Index i samples the core at i / n, which stays below 1: with n = 10 the last index reads 0.9.
  auto shaken = [&](int i) {
    return ModifyWithNoise(core.GetPoint(Mathf::Clamp01(static_cast<float>(i) / static_cast<float>(n))));
  };
  for (int i = 0; i < n; ++i) {
    const Vector3 point = shaken(i);  // drawn for every index, as every shaking draws afresh
    // Every third control point is an anchor the curve passes through, and its neighbours are
    // handles. With n = 7 the anchors are 0, 3 and 6. Each handle gets a new shake, not the one
    // already drawn for its index.
    if (i % 3 != 0) continue;
    detail.SetControlPoint(i, point);
    detail.SetControlPointMode(i, BezierControlPointMode::Mirrored);
    if (i >= 1) detail.SetControlPoint(i - 1, shaken(i - 1));
    if (i + 1 < n) detail.SetControlPoint(i + 1, shaken(i + 1));
  }
  // The shaking moved the end points too, so they are pinned back to the doors before the tube
  // reads the path.
  setEnds(detail);
  if (tube) tube->Rebuild(*this);
  firstGen = false;
}

// The random shift is scaled by the noise at the point and by noiseModifierMult, so a multiplier
// of 0 leaves the path on the core.
Vector3 Tunnel::ModifyWithNoise(const Vector3& pos) const {
  const Vector3 offset = Random::insideUnitSphere() * Noise::Perlin(pos.x, pos.y) * noiseModifierMult;
  return {pos.x + offset.x, pos.y, pos.z + offset.z};
}

Door* Tunnel::getOtherDoor(const Door& door) const {
  if (door1.Get() == &door) return door2.Get();
  if (door2.Get() == &door) return door1.Get();
  return nullptr;
}

void Tunnel::Describe(Fields<Tunnel>& f) {
  f("pos1", &Tunnel::pos1);
  f("pos2", &Tunnel::pos2);
  f("coreSpline", &Tunnel::coreSpline);
  f("spline", &Tunnel::spline);
  f("noiseModifierMult", &Tunnel::noiseModifierMult);
  f("distancePerCurve", &Tunnel::distancePerCurve);
  f("normalMultiplier", &Tunnel::normalMultiplier);
  f("firstGen", &Tunnel::firstGen);
  f("tube", &Tunnel::tube);
  f("door1", &Tunnel::door1);
  f("door2", &Tunnel::door2);
  f("Length", &Tunnel::Length);
}

namespace {

/// The cap over one ring: a zig-zag strip over vertices first .. first + C - 2, R - 2 triangles.
void AddCap(std::vector<int>& tris, int first, int R, int C, bool reversed) {
  // The strip leaves out vertex C - 1, which repeats vertex 0. For R = 8 the corners run (7,0,1),
  // (7,1,2), (6,7,2), (6,2,3), (5,6,3), (5,3,4): six triangles closing in from both sides.
  int high = C - 2, low = 0;
  for (int t = 0; t < R - 2; ++t) {
    int a, b, c;
    if (t < 2 || t % 2 == 1) {  // L L H L H L ...
      a = high, b = low, c = low + 1;
      ++low;
    } else {
      a = high - 1, b = high, c = low;
      --high;
    }
    if (reversed) std::swap(a, c);
    tris.insert(tris.end(), {first + a, first + b, first + c});
  }
}

}  // namespace

// Raises too small segment counts to their minimum in the fields themselves, then builds a new
// mesh on each call. A ring has R + 1 vertices because the seam vertex is stored twice, once with
// u = 0 and once with u = 1.
void ProceduralCylinder::Rebuild(const Tunnel& tunnel) {
  radialSegments = std::max(radialSegments, MIN_RADIAL_SEGMENTS);
  heightSegments = std::max(heightSegments, MIN_HEIGHT_SEGMENTS);
  const int R = radialSegments, H = heightSegments, C = R + 1;
  numVertexColumns = C;
  numVertexRows = H + 1;

  std::vector<Vector3> vertices, normals;
  std::vector<Vector2> uv;
  vertices.reserve(static_cast<std::size_t>(C * (H + 1)));
  Vector3 previous = tunnel.pos1 ? tunnel.pos1->position() : Vector3();
  for (int k = 0; k <= H; ++k) {
    const Vector3 center =
        tunnel.spline ? tunnel.spline->GetPoint(static_cast<float>(k) / static_cast<float>(H + 1)) : Vector3();
    // The ring faces along the step from the previous centre, by heading only; slope does not tilt
    // it. For n = (1, 0, 0), side is (0, 0, -1), yaw is -90 degrees and the turn is +90 about y.
    const Vector3 n = (center - previous).normalized();
    const Vector3 side{n.z, 0, -n.x};
    const float yaw = std::atan2(side.z, side.x);
    const Quaternion turn = Quaternion::Euler(0, -yaw * 57.29578f, 0);
    previous = center;
    for (int j = 0; j <= R; ++j) {
      // The last column reuses angle 0 exactly, so rounding cannot open a gap at the seam.
      const float theta = j == R ? 0.0f : 2 * Mathf::PI / static_cast<float>(R) * static_cast<float>(j);
      const Vector3 offset{radius * std::cos(theta), radius * std::sin(theta), length / static_cast<float>(H) * static_cast<float>(k)};
      const Vector3 v = center + turn * offset;
      vertices.push_back(v);
      normals.push_back(-(v - center).normalized());
      uv.push_back({static_cast<float>(j) / static_cast<float>(R), static_cast<float>(k) / static_cast<float>(H)});
    }
  }

  std::vector<int> tris;
  // Two caps of R - 2 triangles and two triangles for each side quad: R = 8 and H = 2 give 12 + 32
  // = 44 triangles, 132 indices.
  tris.reserve(static_cast<std::size_t>((2 * (R - 2) + 2 * R * H) * 3));
  AddCap(tris, 0, R, C, false);
  for (int k = 1; k <= H; ++k) {
    for (int j = 0; j < R; ++j) {
      tris.insert(tris.end(), {j + k * C, j + k * C + 1, j + (k - 1) * C, j + (k - 1) * C, j + k * C + 1,
                               j + (k - 1) * C + 1});
    }
  }
  AddCap(tris, H * C, R, C, true);
  // Swapping two corners reverses the winding of the caps as well as the sides, so it must follow
  // the last AddCap.
  for (std::size_t t = 0; t + 2 < tris.size(); t += 3) std::swap(tris[t], tris[t + 1]);  // seen from inside

  auto mesh = std::make_shared<Mesh>();
  mesh->name = "ProceduralCylinderMesh";
  mesh->SetVertices(std::move(vertices));
  mesh->SetTriangles(std::move(tris));
  mesh->SetNormals(std::move(normals));
  mesh->SetUV(std::move(uv));
  mesh->RecalculateBounds();
  if (auto* filter = GetComponent<MeshFilter>()) filter->mesh = mesh;
}

void ProceduralCylinder::Describe(Fields<ProceduralCylinder>& f) {
  f("radialSegments", &ProceduralCylinder::radialSegments);
  f("heightSegments", &ProceduralCylinder::heightSegments);
  f("radius", &ProceduralCylinder::radius);
  f("length", &ProceduralCylinder::length);
}
