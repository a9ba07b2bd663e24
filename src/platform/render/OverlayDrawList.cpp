/*
 * Keeps two process-wide registries of overlay lists and turns one overlay quad into triangles.
 * Screen lists are stored with their order and copied, sorted, into a plain pointer list at each
 * registration change, so that reading them each frame needs no sorting; world lists stay in
 * registration order. Both registries hold bare pointers, so an owner has to unregister a list
 * before destroying it.
 */
#include "platform/render/OverlayDrawList.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/math/Mathf.h"

namespace {
struct Entry {
  const OverlayDrawList* list;
  int order;
};
// Built on first use, so a list can register even while other statics are still being initialised.
std::vector<Entry>& Entries() {
  static std::vector<Entry> e;
  return e;
}
std::vector<const OverlayDrawList*>& Sorted() {
  static std::vector<const OverlayDrawList*> s;
  return s;
}
void Rebuild() {
  auto& e = Entries();
  // The stable sort keeps lists of equal order in the order they were registered.
  std::stable_sort(e.begin(), e.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
  auto& s = Sorted();
  s.clear();
  for (const Entry& x : e) s.push_back(x.list);
}
}  // namespace

void OverlayLayers::Register(const OverlayDrawList* list, int order) {
  // Removing the old entry first makes a second registration a change of order, not a duplicate.
  Unregister(list);
  Entries().push_back({list, order});
  Rebuild();
}

void OverlayLayers::Unregister(const OverlayDrawList* list) {
  std::erase_if(Entries(), [list](const Entry& e) { return e.list == list; });
  Rebuild();
}

const std::vector<const OverlayDrawList*>& OverlayLayers::Lists() { return Sorted(); }

namespace {
std::vector<const std::vector<WorldOverlay>*>& WorldLists() {
  static std::vector<const std::vector<WorldOverlay>*> lists;
  return lists;
}
Vector2 Turn(Vector2 p, Vector2 centre, float cs, float sn) {
  const Vector2 d = p - centre;
  return {centre.x + d.x * cs - d.y * sn, centre.y + d.x * sn + d.y * cs};
}
}  // namespace

void WorldOverlays::Register(const std::vector<WorldOverlay>* list) {
  Unregister(list);
  WorldLists().push_back(list);
}
void WorldOverlays::Unregister(const std::vector<WorldOverlay>* list) { std::erase(WorldLists(), list); }
const std::vector<const std::vector<WorldOverlay>*>& WorldOverlays::Lists() { return WorldLists(); }

void TessellateOverlayQuad(const OverlayQuad& q, std::vector<OverlayVertex>& vertices, std::vector<std::uint32_t>& indices) {
  // A zero width or height has to leave here, because the picture coordinates below divide by
  // both.
  if (q.radialFill <= 0 || q.color.a <= 0 || q.screenRect.width == 0 || q.screenRect.height == 0) return;
  const Rect& sr = q.screenRect;
  const Vector2 centre = sr.center();
  const float rad = q.rotationDegrees * Mathf::Deg2Rad;
  const float cs = std::cos(rad), sn = std::sin(rad);
  const std::uint32_t base = static_cast<std::uint32_t>(vertices.size());
  // A point of the rect, with its picture coordinates, turned about the centre.
  auto vertex = [&](Vector2 p) {
    const float fu = (p.x - sr.x) / sr.width, fv = (p.y - sr.y) / sr.height;
    vertices.push_back({Turn(p, centre, cs, sn), {q.uv.x + fu * q.uv.width, q.uv.y + fv * q.uv.height}});
  };
  if (q.radialFill >= 1) {
    vertex({sr.x, sr.y});
    vertex({sr.x, sr.yMax()});
    vertex({sr.xMax(), sr.yMax()});
    vertex({sr.xMax(), sr.y});
    for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + k);
    return;
  }
  // A fan from the centre, clockwise from the top, through the corners it passes.
  const float hw = sr.width * 0.5f, hh = sr.height * 0.5f;
  const float end = q.radialFill * 360.0f;
  // Degrees from straight up to the top right corner; the others mirror it. A 200x100 rect gives
  // atan2(100, 50), about 63.4, so the corners lie at 63.4, 116.6, 243.4 and 296.6. A fill of 0.5
  // ends at 180 and passes two of them, which makes three triangles.
  const float corner = std::atan2(hw, hh) * Mathf::Rad2Deg;
  std::vector<float> angles{0.0f};
  for (float a : {corner, 180 - corner, 180 + corner, 360 - corner}) {
    if (a < end) angles.push_back(a);
  }
  angles.push_back(end);
  vertex(centre);
  for (float a : angles) {
    const float ar = a * Mathf::Deg2Rad;
    const float dx = std::sin(ar), dy = std::cos(ar);
    // Distance along the ray to the side it meets first; a ray parallel to a pair of sides never
    // meets them, hence the huge value.
    const float reach = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f,
                                 std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f);
    vertex({centre.x + dx * reach, centre.y + dy * reach});
  }
  for (std::uint32_t k = 1; k < static_cast<std::uint32_t>(angles.size()); ++k) {
    for (std::uint32_t m : {0u, k, k + 1}) indices.push_back(base + m);
  }
}
