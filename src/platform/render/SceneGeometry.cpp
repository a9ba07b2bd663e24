/*
 * Turns the live renderers and world overlays into what one camera draws: a list of opaque meshes
 * and an ordered list of blended items. CollectCameraFrame first gathers candidates by layer and
 * kind, then sorts them, then emits them in that order. Blended meshes stay separate draws, while
 * the other kinds become triangles in shared vertex and index arrays, split into runs by picture
 * and blending. The Emit functions go through one Emitter, which joins neighbours that can share a
 * run, so the sorted order also decides how many runs there are.
 */
#include "platform/render/SceneGeometry.h"

#include <algorithm>
#include <cmath>

#include "platform/render/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/DarkSurround.h"
#include "platform/render/ColorParsing.h"
#include "platform/render/LightningBoltRenderer.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/OverlayDrawList.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRasteriser.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"

// Red goes into the lowest byte and alpha into the highest: bytes 1, 2, 3, 4 for r, g, b, a give
// 0x04030201.
std::uint32_t PackColor(const Color& c) {
  return static_cast<std::uint32_t>(ColorChannelToByte(c.r)) |
         static_cast<std::uint32_t>(ColorChannelToByte(c.g)) << 8 |
         static_cast<std::uint32_t>(ColorChannelToByte(c.b)) << 16 |
         static_cast<std::uint32_t>(ColorChannelToByte(c.a)) << 24;
}

// The lists must be emptied together: entries in blended are indexes into runs and blendedMeshes,
// and Emitter::Begin reads the last run whenever the last blended entry is not a mesh.
void CameraFrame::Clear() {
  opaque.clear();
  blendedMeshes.clear();
  vertices.clear();
  indices.clear();
  runs.clear();
  blended.clear();
  quadCount = 0;
}

const std::shared_ptr<const Image>& DefaultParticleImage() {
  // Built on the first call and then shared. Returning the same pointer each time also lets
  // particle systems without a texture join one run, because runs compare pictures by pointer.
  static const std::shared_ptr<const Image> dot = [] {
    auto img = std::make_shared<Image>(RasteriseShape({{"shape", "circle"},
                                                      {"size", {32, 32}},
                                                      {"gradient",
                                                       {{"colors", {"#ffffffff", "#ffffffc0", "#ffffff00"}},
                                                        {"direction", "radial"}}}}));
    img->name = "ParticleDot";
    return std::shared_ptr<const Image>(std::move(img));
  }();
  return dot;
}

const std::shared_ptr<const Image>& ShadowBlobImage() {
  static const std::shared_ptr<const Image> blob = [] {
    auto img = std::make_shared<Image>(RasteriseShape({{"shape", "circle"},
                                                      {"size", {64, 64}},
                                                      {"gradient",
                                                       {{"colors", {"#000000ff", "#000000d0", "#00000060", "#00000000"}},
                                                        {"direction", "radial"}}}}));
    img->name = "ShadowBlob";
    return std::shared_ptr<const Image>(std::move(img));
  }();
  return blob;
}

namespace {

/// The soft inner edge of the dark around a room: opaque at the top of the picture, clear at the bottom.
const std::shared_ptr<const Image>& DarkEdgeImage() {
  static const std::shared_ptr<const Image> edge = [] {
    auto img = std::make_shared<Image>(RasteriseShape(
        {{"shape", "rect"}, {"size", {4, 32}}, {"gradient", {{"colors", {"#ffffffff", "#ffffff00"}}, {"direction", "vertical"}}}}));
    img->name = "DarkEdge";
    return std::shared_ptr<const Image>(std::move(img));
  }();
  return edge;
}

// Scales the colour but leaves alpha alone, so a brightness of 0 draws black at the same opacity
// instead of making the thing vanish. Negative brightness counts as 0.
Color Dimmed(const Color& c, float brightness) {
  const float b = std::max(brightness, 0.0f);
  return Color(c.r * b, c.g * b, c.b * b, c.a);
}

// The camera's position and axes, read once per collection. Emitter keeps a reference to it, so it
// must outlive the emitter.
struct View {
  Vector3 position, forward, right, up;
  bool orthographic;
};

// One thing waiting for its place in the blended order. Exactly one of renderer and world is set,
// and the distance is depth along the camera's forward axis.
struct Candidate {
  Renderer* renderer;  // nullptr for a world overlay
  int order;
  float distance;
  std::size_t meshIndex = 0;  // blended meshes: into the gathered list
  const WorldOverlay* world = nullptr;
  int innerOrder = 0;  // inside a sorting group, which then gives `order` and `distance`
};

// Reads the shared material on purpose: material() would give every drawn renderer a copy of its
// own.
Color MaterialColor(const Renderer& r) { return r.sharedMaterial() ? r.sharedMaterial()->color : Color::white(); }

// Appends triangles to the frame and keeps the current run's counts in step. Begin must come
// before any geometry, since Grow adds to the last run.
class Emitter {
 public:
  Emitter(CameraFrame& f, const View& v) : frame_(f), view_(v) {}

  /// Starts (or continues) a run with this picture and blending.
  void Begin(const std::shared_ptr<const Image>& image, bool additive) {
    // A mesh in between ends a run, or later triangles would be drawn before it. Sprite, sprite,
    // mesh, sprite with one picture gives run 0, the mesh, then run 1.
    if (!frame_.blended.empty() && !frame_.blended.back().isMesh) {
      BatchRun& last = frame_.runs.back();
      if (last.image == image && last.additive == additive) return;
    }
    BatchRun run;
    run.image = image;
    run.additive = additive;
    run.firstVertex = static_cast<std::uint32_t>(frame_.vertices.size());
    run.firstIndex = static_cast<std::uint32_t>(frame_.indices.size());
    frame_.runs.push_back(std::move(run));
    frame_.blended.push_back({false, frame_.runs.size() - 1});
  }

  /// Corners bottom-left, top-left, top-right, bottom-right with their picture coordinates.
  void Quad(const Vector3 (&p)[4], Vector2 uv0, Vector2 uv1, std::uint32_t color) {
    // Indices count from the start of the frame's vertex array, not from the run's first vertex.
    // The two triangles share the diagonal from bottom-left to top-right.
    const std::uint32_t base = static_cast<std::uint32_t>(frame_.vertices.size());
    frame_.vertices.push_back({p[0], {uv0.x, uv0.y}, color});
    frame_.vertices.push_back({p[1], {uv0.x, uv1.y}, color});
    frame_.vertices.push_back({p[2], {uv1.x, uv1.y}, color});
    frame_.vertices.push_back({p[3], {uv1.x, uv0.y}, color});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) frame_.indices.push_back(base + i);
    Grow(4, 6);
    ++frame_.quadCount;
  }

  /// An overlay quad's triangles, each point placed in the world by `place`.
  template <class Place>
  void Triangles(const OverlayQuad& q, std::vector<OverlayVertex>& scratch, Place place) {
    // The tessellator writes its indices straight into the frame, counted from the start of
    // scratch, so they are shifted afterwards: with 100 vertices already present, index 2 becomes
    // 102. Every vertex in scratch is copied, so the caller must pass it empty.
    const std::uint32_t base = static_cast<std::uint32_t>(frame_.vertices.size());
    const std::size_t firstIndex = frame_.indices.size();
    TessellateOverlayQuad(q, scratch, frame_.indices);
    const std::uint32_t color = PackColor(q.color);
    for (const OverlayVertex& p : scratch) frame_.vertices.push_back({place(p.position), p.uv, color});
    for (std::size_t k = firstIndex; k < frame_.indices.size(); ++k) frame_.indices[k] += base;
    Grow(static_cast<std::uint32_t>(scratch.size()), static_cast<std::uint32_t>(frame_.indices.size() - firstIndex));
    if (!scratch.empty()) ++frame_.quadCount;
  }

  /// A band through the points that faces the camera; widths and colours blend from first to last.
  void Band(const std::vector<Vector3>& pts, float w0, float w1, const Color& c0, const Color& c1) {
    const std::size_t n = pts.size();
    // One point has no direction, and n - 1 below would be a division by zero.
    if (n < 2) return;
    const std::uint32_t base = static_cast<std::uint32_t>(frame_.vertices.size());
    for (std::size_t i = 0; i < n; ++i) {
      // Inner points take their direction from both neighbours, which smooths the bends; the first
      // and last use themselves in place of the missing neighbour.
      const Vector3 prev = pts[i > 0 ? i - 1 : i], next = pts[i + 1 < n ? i + 1 : i];
      const Vector3 tangent = (next - prev).normalized();
      // An orthographic camera looks along one direction everywhere, while in perspective the line
      // of sight differs from point to point.
      const Vector3 look = view_.orthographic ? view_.forward : (pts[i] - view_.position).normalized();
      Vector3 side = Vector3::Cross(tangent, look).normalized();
      // The cross product vanishes where the line runs straight along the line of sight or its
      // neighbours coincide; the camera's right axis keeps the band from collapsing there.
      if (side == Vector3()) side = view_.right;
      // Blending goes by point number, not by length: the third of five points gets t = 0.5
      // wherever it lies.
      const float t = static_cast<float>(i) / static_cast<float>(n - 1);
      const float half = Mathf::LerpUnclamped(w0, w1, t) * 0.5f;
      const std::uint32_t color = PackColor(Color::Lerp(c0, c1, t));
      frame_.vertices.push_back({pts[i] + side * half, {t, 0}, color});
      frame_.vertices.push_back({pts[i] - side * half, {t, 1}, color});
    }
    for (std::uint32_t i = 0; i + 1 < n; ++i) {
      // Each point owns two vertices, so segment i joins pairs i and i + 1. Three points give 6
      // vertices and 12 indices.
      const std::uint32_t a = base + 2 * i;
      for (std::uint32_t k : {a, a + 1, a + 3, a, a + 3, a + 2}) frame_.indices.push_back(k);
    }
    Grow(static_cast<std::uint32_t>(2 * n), static_cast<std::uint32_t>(6 * (n - 1)));
  }

 private:
  void Grow(std::uint32_t v, std::uint32_t i) {
    frame_.runs.back().vertexCount += v;
    frame_.runs.back().indexCount += i;
  }
  CameraFrame& frame_;
  const View& view_;
};

/// The live skeleton stand-in on the sprite's object, if any.
const SkeletonAnimation* SkeletonOf(const SpriteRenderer& s) {
  const SkeletonAnimation* k = s.GetComponent<SkeletonAnimation>();
  return k && k->isActiveAndEnabled() ? k : nullptr;
}

// EmitSprite dereferences the sprite when the skeleton supplies no picture, so a renderer that
// fails this test must not reach it.
bool HasPicture(const SpriteRenderer& s) {
  if (s.sprite) return true;
  const SkeletonAnimation* k = SkeletonOf(s);
  return k && k->drawnSprite().sprite;
}

void EmitSprite(Emitter& e, const View& v, SpriteRenderer& s) {
  Vector3 corners[4];
  Vector2 uv0(0, 0), uv1(1, 1);
  Color tint = s.color * MaterialColor(s);
  std::shared_ptr<const Image> image;
  const SkeletonAnimation* skeleton = SkeletonOf(s);
  const SkeletonAnimation::DrawnSprite drawn = skeleton ? skeleton->drawnSprite() : SkeletonAnimation::DrawnSprite{};
  // A skeleton's picture wins over the sprite and is shown whole, but the sprite, if there is one,
  // still gives scale and pivot. At 100 pixels per unit, a picture 200 pixels wide spans 2 units
  // before WorldCorners places it.
  if (drawn.sprite) {
    image = drawn.sprite;
    tint = tint * drawn.tint;
    const float ppu = s.sprite ? s.sprite->pixelsPerUnit : 100.0f;
    const Vector2 size(static_cast<float>(image->width) / ppu, static_cast<float>(image->height) / ppu);
    s.WorldCorners(size, s.sprite ? s.sprite->pivot : Vector2(0.5f, 0.5f), v.right, v.up, corners);
  } else {
    const Sprite& sprite = *s.sprite;
    image = sprite.texture;
    s.WorldCorners(v.right, v.up, corners);
    // Turns the sprite's pixel rectangle into picture coordinates: x from 64 to 128 in a picture
    // 256 wide becomes 0.25 to 0.5. A picture without size keeps the full 0 to 1 range, which
    // avoids dividing by zero.
    if (image && image->width > 0 && image->height > 0) {
      const float tw = static_cast<float>(image->width), th = static_cast<float>(image->height);
      uv0 = {sprite.rect.x / tw, sprite.rect.y / th};
      uv1 = {sprite.rect.xMax() / tw, sprite.rect.yMax() / th};
    }
  }
  e.Begin(image, false);
  e.Quad(corners, uv0, uv1, PackColor(Dimmed(tint, s.brightness)));
}

void EmitWorldOverlay(Emitter& e, const View& v, const WorldOverlay& w, std::vector<OverlayVertex>& scratch) {
  const Vector3 right = w.faceCamera ? v.right : w.rotation * Vector3::right();
  const Vector3 up = w.faceCamera ? v.up : w.rotation * Vector3::up();
  for (const OverlayQuad& q : w.list->quads()) {
    scratch.clear();
    e.Begin(q.image, false);
    // The overlay's planeOrigin lands exactly on the world origin given; a point 2 to its right
    // lands 2 units along the right axis.
    e.Triangles(q, scratch, [&](Vector2 p) { return w.origin + right * (p.x - w.planeOrigin.x) + up * (p.y - w.planeOrigin.y); });
  }
}

void EmitShadow(Emitter& e, const BlobShadow& s) {
  const float alpha = s.currentOpacity();
  // Collection does not look at opacity, so a fully faded shadow is dropped here, before it can
  // start a run.
  if (alpha <= 0) return;
  const Vector3 c = s.centre();
  const float r = s.radius;
  // The square lies flat in x and z at the centre's height, whatever way the camera faces.
  const Vector3 corners[4] = {c + Vector3(-r, 0, -r), c + Vector3(-r, 0, r), c + Vector3(r, 0, r), c + Vector3(r, 0, -r)};
  e.Begin(ShadowBlobImage(), false);
  e.Quad(corners, {0, 0}, {1, 1}, PackColor(Color(0, 0, 0, alpha)));
}

void EmitSurround(Emitter& e, const DarkSurround& d) {
  // Only the object's position is used, so its rotation and scale have no effect. The y of size is
  // the room's depth along z.
  const Vector3 p = d.transform().position() + Vector3(0, d.height, 0);
  const float hx = d.size.x * 0.5f, hz = d.size.y * 0.5f, soft = std::max(d.softEdge, 0.0f);
  // For a size of 10 by 6, a soft edge of 1 and a reach of 20, ox is 6, oz is 4 and far is 21, so
  // the left band runs from x = -27 to x = -6.
  const float ox = hx + soft, oz = hz + soft, far = std::max(d.reach, 0.0f) + soft;
  const std::uint32_t color = PackColor(d.color);
  // Four solid bands beyond the soft edge (left and right run the full depth).
  auto flat = [&](float x0, float z0, float x1, float z1, Vector2 uv0, Vector2 uv1) {
    const Vector3 q[4] = {p + Vector3(x0, 0, z0), p + Vector3(x0, 0, z1), p + Vector3(x1, 0, z1), p + Vector3(x1, 0, z0)};
    e.Quad(q, uv0, uv1, color);
  };
  e.Begin(nullptr, false);
  flat(-ox - far, -oz - far, -ox, oz + far, {0, 0}, {1, 1});
  flat(ox, -oz - far, ox + far, oz + far, {0, 0}, {1, 1});
  flat(-ox, oz, ox, oz + far, {0, 0}, {1, 1});
  flat(-ox, -oz - far, ox, -oz, {0, 0}, {1, 1});
  // Without a soft edge the solid bands already begin at the room's edge, and the fades would have
  // no width.
  if (soft <= 0) return;
  // The fades: the picture's clear bottom lies on the room's edge, its opaque top outward.
  e.Begin(DarkEdgeImage(), false);
  // The outward vector must have length 1, as it is scaled by the soft width. The corner order
  // puts a and b at the bottom of the picture and the outer side at the top.
  auto band = [&](Vector3 a, Vector3 b, Vector3 outward) {
    const Vector3 q[4] = {p + a, p + a + outward * soft, p + b + outward * soft, p + b};
    e.Quad(q, {0, 0}, {1, 1}, color);
  };
  band({-hx, 0, hz}, {hx, 0, hz}, {0, 0, 1});
  band({hx, 0, -hz}, {-hx, 0, -hz}, {0, 0, -1});
  band({-hx, 0, -hz}, {-hx, 0, hz}, {-1, 0, 0});
  band({hx, 0, hz}, {hx, 0, -hz}, {1, 0, 0});
}

void EmitParticles(Emitter& e, const View& v, ParticleSystem& ps) {
  const std::shared_ptr<Material>& m = ps.sharedMaterial();
  const std::shared_ptr<const Image>& image = m && m->mainTexture ? m->mainTexture : DefaultParticleImage();
  e.Begin(image, m && m->blendMode == BlendMode::Additive);
  const Color tint = Dimmed(MaterialColor(ps), ps.brightness);
  // Local particles follow the object as it moves, while the others are stored in world space.
  // Only the centre is transformed, so the object's scale does not change a particle's drawn size.
  const bool local = ps.main.simulationSpace == ParticleSpace::Local;
  const Transform& t = ps.transform();
  for (const Particle& p : ps.particles()) {
    const Vector3 c = local ? t.TransformPoint(p.position) : p.position;
    const float half = ps.CurrentSize(p) * 0.5f;
    const Vector3 r = v.right * half, u = v.up * half;
    const Vector3 corners[4] = {c - r - u, c - r + u, c + r + u, c + r - u};
    e.Quad(corners, {0, 0}, {1, 1}, PackColor(ps.CurrentColor(p) * tint));
  }
}

}  // namespace

// Fills the frame for one camera, replacing its previous contents. Nothing is dropped for lying
// outside the view; only layers and empty content are filtered.
void CollectCameraFrame(const Camera& camera, const std::vector<Renderer*>& live, CameraFrame& out) {
  out.Clear();
  const Transform& ct = camera.transform();
  const View view{ct.position(), ct.forward(), ct.right(), ct.up(), camera.orthographic};
  // Depth along the view direction, not straight-line distance: things side by side on a plane
  // facing the camera tie. It is negative behind the camera.
  auto depthOf = [&](const Vector3& p) { return Vector3::Dot(p - view.position, view.forward); };

  std::vector<Candidate> blended;
  blended.reserve(live.size());
  for (Renderer* r : live) {
    const int layer = r->gameObject().layer;
    // Layer 5 is drawn when bit 5 of the mask is set. Layers outside 0 to 31 skip the mask and are
    // drawn, since shifting by such an amount would be undefined.
    if (layer >= 0 && layer < 32 && !((camera.cullingMask >> layer) & 1u)) continue;
    switch (r->kind()) {
      case RendererKind::Mesh: {
        const MeshFilter* filter = r->GetComponent<MeshFilter>();
        if (!filter || !filter->mesh || filter->mesh->triangles().empty()) break;
        const Transform& t = r->transform();
        MeshDraw d{filter->mesh, r->sharedMaterial(), Matrix4x4::TRS(t.position(), t.rotation(), t.lossyScale()),
                   depthOf(t.position()), std::max(r->brightness, 0.0f)};
        if (d.material && d.material->transparent()) {
          // The index is the slot the next line fills, so this push must come first; it also reads
          // the distance before d is moved away.
          blended.push_back({r, r->sortingOrder, d.distance, out.blendedMeshes.size()});
          out.blendedMeshes.push_back(std::move(d));
        } else {
          out.opaque.push_back(std::move(d));
        }
        break;
      }
      case RendererKind::Sprite:
        if (HasPicture(*static_cast<SpriteRenderer*>(r))) {
          blended.push_back({r, r->sortingOrder, depthOf(r->transform().position())});
        }
        break;
      case RendererKind::Particles:
        if (static_cast<ParticleSystem*>(r)->particleCount() > 0) {
          blended.push_back({r, r->sortingOrder, depthOf(r->bounds().center)});
        }
        break;
      case RendererKind::Line:
        if (static_cast<LineRenderer*>(r)->positionCount() >= 2) {
          blended.push_back({r, r->sortingOrder, depthOf(r->bounds().center)});
        }
        break;
      case RendererKind::Lightning:
        if (static_cast<LightningBoltRenderer*>(r)->visible()) {
          blended.push_back({r, r->sortingOrder, depthOf(r->bounds().center)});
        }
        break;
      case RendererKind::Shadow:
        blended.push_back({r, r->sortingOrder, depthOf(static_cast<BlobShadow*>(r)->centre())});
        break;
      case RendererKind::Surround:
        blended.push_back({r, r->sortingOrder, depthOf(r->bounds().center)});
        break;
    }
  }

  for (const std::vector<WorldOverlay>* list : WorldOverlays::Lists()) {
    for (const WorldOverlay& w : *list) {
      if (w.layer >= 0 && w.layer < 32 && !((camera.cullingMask >> w.layer) & 1u)) continue;
      if (!w.list || w.list->quads().empty()) continue;
      Candidate c{nullptr, w.sortingOrder, depthOf(w.origin)};
      // Points into the overlay's own list, which must therefore stay unchanged until the emitting
      // loop below is done.
      c.world = &w;
      blended.push_back(c);
    }
  }

  // Nearest first, so that with depth testing the near surfaces can spare the drawing of what they
  // hide. The stable sort keeps ties in the order they came.
  std::stable_sort(out.opaque.begin(), out.opaque.end(),
                   [](const MeshDraw& a, const MeshDraw& b) { return a.distance < b.distance; });
  // Parts of a sorting group sort as their group, then by their own order.
  for (Candidate& c : blended) {
    // World overlays have no object to search for a group, so they keep their own order and
    // distance.
    if (!c.renderer) continue;
    if (const SortingGroup* g = c.renderer->GetComponentInParent<SortingGroup>()) {
      c.innerOrder = c.order;
      c.order = g->sortingOrder;
      c.distance = depthOf(g->transform().position());
    }
  }
  // Lower order first, then farther first, then the order within a group. Parts with orders 0 and
  // 1 in a group of order 5 both sort as 5 at the group's depth, so only the inner order separates
  // them, and a renderer of order 6 covers both.
  std::stable_sort(blended.begin(), blended.end(), [](const Candidate& a, const Candidate& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.distance != b.distance) return a.distance > b.distance;
    return a.innerOrder < b.innerOrder;
  });

  std::vector<MeshDraw> meshes;
  // The gathered meshes are moved aside so the list can be refilled in drawing order. Candidates
  // index the gathered list, while blended entries index the refilled one: near A and far B of
  // equal order come out as B, A.
  meshes.swap(out.blendedMeshes);
  Emitter e(out, view);
  std::vector<OverlayVertex> scratch;
  for (const Candidate& c : blended) {
    if (c.world) {
      EmitWorldOverlay(e, view, *c.world, scratch);
      continue;
    }
    Renderer* r = c.renderer;
    switch (r->kind()) {
      case RendererKind::Mesh:
        // Each gathered mesh has a single candidate, so it is moved out only once.
        out.blendedMeshes.push_back(std::move(meshes[c.meshIndex]));
        out.blended.push_back({true, out.blendedMeshes.size() - 1});
        break;
      case RendererKind::Sprite: EmitSprite(e, view, *static_cast<SpriteRenderer*>(r)); break;
      case RendererKind::Particles: EmitParticles(e, view, *static_cast<ParticleSystem*>(r)); break;
      case RendererKind::Line: {
        auto& line = *static_cast<LineRenderer*>(r);
        std::vector<Vector3> pts = line.WorldPositions();
        // Repeating the first point closes the loop. With two points that would only draw the same
        // segment back again.
        if (line.loop && pts.size() > 2) pts.push_back(pts.front());
        const std::shared_ptr<Material>& m = line.sharedMaterial();
        e.Begin(m ? m->mainTexture : nullptr, m && m->blendMode == BlendMode::Additive);
        const Color tint = Dimmed(MaterialColor(line), line.brightness);
        e.Band(pts, line.startWidth, line.endWidth, line.startColor * tint, line.endColor * tint);
        break;
      }
      case RendererKind::Lightning: {
        auto& bolt = *static_cast<LightningBoltRenderer*>(r);
        const Color c = Dimmed(bolt.color * MaterialColor(bolt), bolt.brightness);
        e.Begin(nullptr, true);
        // A wide faint glow under a thin bright core.
        const Color glow(c.r, c.g, c.b, c.a * 0.35f);
        // The glow has to come before the core, as both share one run and are drawn in index
        // order. A width of 0.2 gives a glow 0.6 wide.
        e.Band(bolt.points(), bolt.width * 3, bolt.width * 3, glow, glow);
        // Halfway to white at the same alpha: (0.2, 0.4, 1) becomes (0.6, 0.7, 1).
        const Color core = Color::Lerp(c, Color(1, 1, 1, c.a), 0.5f);
        e.Band(bolt.points(), bolt.width, bolt.width, core, core);
        break;
      }
      case RendererKind::Shadow: EmitShadow(e, *static_cast<BlobShadow*>(r)); break;
      case RendererKind::Surround: EmitSurround(e, *static_cast<DarkSurround*>(r)); break;
    }
  }
}
