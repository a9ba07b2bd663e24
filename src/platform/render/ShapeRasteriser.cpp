/*
 * Turns a JSON description of a picture into an RGBA image. The whole description is first read
 * into a tree of layers, with every field checked and the drawing cost added up, so that a bad or
 * too costly one throws std::invalid_argument before the pixel buffer is even allocated. Each
 * layer is then painted from a signed distance evaluated at pixel centres, parent first and its
 * sublayers over it in list order. The silhouette needs the finished alpha and so comes after all
 * layers. Colours stay premultiplied on the canvas and are divided by alpha only when the bytes
 * are written. Canvas coordinates have y pointing down.
 */
#include "platform/render/ShapeRasteriser.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/content/JsonText.h"
#include "platform/render/ColorParsing.h"

namespace {

using nlohmann::json;

// Because this never returns, value-returning callers such as ColorField need no return after it.
// The path is empty at the root of the description, and the message then carries no prefix.
[[noreturn]] void Fail(const std::string& path, const std::string& what) {
  throw std::invalid_argument((path.empty() ? std::string() : path + ": ") + what);
}

std::string Join(const std::string& path, const std::string& key) { return path.empty() ? key : path + "." + key; }

// An absent key gives the fallback, but a key that is present with the wrong type, null included,
// is an error.
float Number(const json& d, const char* key, const std::string& path, float fallback) {
  if (!d.contains(key)) return fallback;
  const json& v = d[key];
  if (!v.is_number()) Fail(Join(path, key), "expected a number, got " + JsonForMessage(v));
  const double f = v.get<double>();
  // The negated comparison also refuses NaN, for which every comparison is false. It is made on
  // the double, so an out-of-range value never reaches the cast to float.
  if (!(std::fabs(f) <= kMaxShapeNumber)) Fail(Join(path, key), "expected a number within +-" + std::to_string(kMaxShapeNumber));
  return static_cast<float>(f);
}

// [x, y], each finite and within +-limit.
Vector2 Pair(const json& v, const std::string& path, double limit) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
    Fail(path, "expected [x, y], got " + JsonForMessage(v));
  }
  const double x = v[0].get<double>(), y = v[1].get<double>();
  if (!(std::fabs(x) <= limit && std::fabs(y) <= limit)) {
    Fail(path, "expected [x, y] within +-" + std::to_string(static_cast<long long>(limit)) + ", got [" + v[0].dump() +
                   ", " + v[1].dump() + "]");
  }
  return {static_cast<float>(x), static_cast<float>(y)};
}

// The key must be present, since operator[] on a const json object does not allow a missing one;
// callers test contains() first. The parser's own message is rethrown with the field's path in
// front.
Color ColorField(const json& d, const char* key, const std::string& path) {
  try {
    return ColorFromJson(d[key]);
  } catch (const std::invalid_argument& e) {
    Fail(Join(path, key), e.what());
  }
}

// Colours are kept premultiplied while drawing, so that layers and anti-aliased edges blend correctly.
struct Premultiplied {
  float r = 0, g = 0, b = 0, a = 0;
  static Premultiplied From(const Color& c) { return {c.r * c.a, c.g * c.a, c.b * c.a, c.a}; }
  // Scales alpha along with the colour, which is what partial coverage needs: opaque red (1, 0, 0,
  // 1) at half coverage becomes (0.5, 0, 0, 0.5).
  Premultiplied operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  Premultiplied operator+(const Premultiplied& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
};

struct Gradient {
  enum class Direction { Vertical, Horizontal, Radial } direction = Direction::Vertical;
  std::vector<Color> colors;

  // Needs at least two colours, which ParseGradient ensures; with fewer, size() - 2 would wrap
  // around. With three colours t = 0.75 becomes 1.5, halfway between the second and the third. At
  // t = 1 the index is held at 1 and the fraction is 1, giving exactly the last colour.
  Color At(float t) const {
    t = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(colors.size() - 1);
    const std::size_t i = std::min(static_cast<std::size_t>(t), colors.size() - 2);
    return Color::Lerp(colors[i], colors[i + 1], t - static_cast<float>(i));
  }
};

Gradient ParseGradient(const json& g, const std::string& path) {
  if (!g.is_object()) Fail(path, "expected an object with \"from\" and \"to\" or \"colors\"");
  Gradient out;
  for (const auto& [key, value] : g.items()) {
    if (key != "from" && key != "to" && key != "colors" && key != "direction") Fail(Join(path, key), "unknown field");
  }
  // When "colors" is present it wins, and any "from" and "to" beside it are not read.
  if (g.contains("colors")) {
    const json& list = g["colors"];
    if (!list.is_array() || list.size() < 2) Fail(Join(path, "colors"), "expected a list of at least two colours");
    for (std::size_t i = 0; i < list.size(); ++i) {
      try {
        out.colors.push_back(ColorFromJson(list[i]));
      } catch (const std::invalid_argument& e) {
        Fail(Join(path, "colors[" + std::to_string(i) + "]"), e.what());
      }
    }
  } else {
    if (!g.contains("from") || !g.contains("to")) Fail(path, "needs \"from\" and \"to\" (or \"colors\")");
    out.colors = {ColorField(g, "from", path), ColorField(g, "to", path)};
  }
  if (g.contains("direction")) {
    const json& d = g["direction"];
    const std::string s = d.is_string() ? d.get<std::string>() : std::string();
    if (s == "vertical") out.direction = Gradient::Direction::Vertical;
    else if (s == "horizontal") out.direction = Gradient::Direction::Horizontal;
    else if (s == "radial") out.direction = Gradient::Direction::Radial;
    else Fail(Join(path, "direction"), "expected \"vertical\", \"horizontal\" or \"radial\", got " + JsonForMessage(d));
  }
  return out;
}

// ---- signed distances (negative inside), in pixels, about the box centre ----

float Box(Vector2 p, Vector2 half) {
  // How far the point lies past each pair of sides, negative within them. For half (10, 5) the
  // point (13, 9) gives 3 and 4, so the corner distance is 5; the point (8, 0) gives -2 and -5, so
  // the result is -2, the nearest side.
  const float qx = std::fabs(p.x) - half.x, qy = std::fabs(p.y) - half.y;
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f);
}

float Ellipse(Vector2 p, Vector2 half) {
  // A flat ellipse would divide by zero below.
  if (half.x <= 0 || half.y <= 0) return Box(p, half);
  if (std::fabs(half.x - half.y) < 1e-3f) return p.magnitude() - half.x;
  // First-order estimate: exact on the axes, within a fraction of a pixel near the edge elsewhere.
  const float k0 = std::hypot(p.x / half.x, p.y / half.y);
  const float k1 = std::hypot(p.x / (half.x * half.x), p.y / (half.y * half.y));
  // Only the centre gets here, where the formula would be 0 / 0; the nearest edge is one smaller
  // half axis away.
  if (k1 == 0) return -std::min(half.x, half.y);
  // For half (10, 5) and the point (12, 0), k0 is 1.2 and k1 is 0.12, which gives 1.2 * 0.2 / 0.12
  // = 2 pixels outside.
  return k0 * (k0 - 1.0f) / k1;
}

float Segment(Vector2 p, Vector2 a, Vector2 b) {
  const Vector2 pa = p - a, ba = b - a;
  const float len = Vector2::Dot(ba, ba);
  // The position of the nearest point along the segment, held to its ends. `len` is the squared
  // length; when it is zero the segment is treated as the single point `a`, as happens for a
  // capsule in a square box, which so becomes a circle.
  const float h = len > 0 ? std::clamp(Vector2::Dot(pa, ba) / len, 0.0f, 1.0f) : 0.0f;
  return (pa - ba * h).magnitude();
}

struct Shape {
  enum class Kind { None, Rect, RoundedRect, Ellipse, Ring, Capsule, Polygon } kind = Kind::None;
  Vector2 half;
  float radius = 0, thickness = 0;
  std::vector<Vector2> points;  // about the centre, pixels

  // Expects `p` in the shape's own unrotated frame, relative to its centre; DrawLayer turns the
  // sample point before calling.
  float Distance(Vector2 p) const {
    switch (kind) {
      case Kind::Rect: return Box(p, half);
      case Kind::RoundedRect: {
        // The cap keeps the inner box from going negative: a radius of 30 with half (20, 10)
        // becomes 10, leaving an inner half of (10, 0) and fully round ends. Shrinking the box by
        // r and then subtracting r rounds the corners without changing the outer size.
        const float r = std::min({radius, half.x, half.y});
        return Box(p, {half.x - r, half.y - r}) - r;
      }
      case Kind::Ellipse: return Ellipse(p, half);
      case Kind::Ring: {
        // The band is centred on an ellipse pulled in by half the thickness, so its outer edge
        // stays on the box. With half 20 and thickness 5 the centre line is at 17.5 and the ring
        // covers 15 to 20.
        const float t = std::min({thickness, half.x, half.y});
        return std::fabs(Ellipse(p, {half.x - t / 2, half.y - t / 2})) - t / 2;
      }
      case Kind::Capsule: {
        // The segment runs along the longer side and stops one radius short of each end: half (20,
        // 8) gives r = 8 and a segment from (-12, 0) to (12, 0).
        const float r = std::min(half.x, half.y);
        const Vector2 a = half.x >= half.y ? Vector2(-(half.x - r), 0) : Vector2(0, -(half.y - r));
        return Segment(p, a, -a) - r;
      }
      case Kind::Polygon: break;  // drawn from PolygonDistances
      case Kind::None: break;
    }
    // So far outside that DrawLayer computes no coverage.
    return 1e9f;
  }
};

// Pixels are stored row by row, so (x, y) is at y * width + x. While the description is being read
// only the size is set and `pixels` is still empty.
struct Canvas {
  int width, height;
  std::vector<Premultiplied> pixels;
};

// ReadLayer refuses any key that is not listed here, so a new field must be added to this list
// too. The count must match the entries: a larger one would leave null pointers at the end, and
// ReadLayer compares each entry with a std::string.
const std::array<const char*, 15> kKnownFields = {"shape", "size",     "color",  "outline", "outlineWidth",
                                                  "radius", "thickness", "points", "rotation", "offset",
                                                  "gradient", "layers", "name",  "rim",     "highlight"};

// A clear rim or highlight colour means that effect is off; DrawLayer tests the alpha.
struct Shading {
  Color rim = Color::clear();
  float rimWidth = 0;
  Color highlight = Color::clear();
  Vector2 highlightAt;
  float highlightSize = 0;
};

void OnlyFields(const json& d, const std::string& path, std::initializer_list<const char*> allowed) {
  if (!d.is_object()) Fail(path, "expected an object");
  for (const auto& item : d.items()) {
    const std::string& key = item.key();
    if (std::find_if(allowed.begin(), allowed.end(), [&](const char* k) { return key == k; }) == allowed.end()) {
      Fail(Join(path, key), "unknown field");
    }
  }
}

Shading ParseShading(const json& d, const std::string& path) {
  Shading s;
  if (d.contains("rim")) {
    const std::string rp = Join(path, "rim");
    // This also ensures that the value is an object, which the lookups after it rely on.
    OnlyFields(d["rim"], rp, {"color", "width"});
    s.rim = d["rim"].contains("color") ? ColorField(d["rim"], "color", rp) : Color(0, 0, 0, 0.45f);
    s.rimWidth = Number(d["rim"], "width", rp, 3);
    if (s.rimWidth < 0) Fail(Join(rp, "width"), "must not be negative");
  }
  if (d.contains("highlight")) {
    const std::string hp = Join(path, "highlight");
    OnlyFields(d["highlight"], hp, {"color", "at", "size"});
    const json& h = d["highlight"];
    s.highlight = h.contains("color") ? ColorField(h, "color", hp) : Color(1, 1, 1, 0.4f);
    // A fraction of the half size, measured from the centre: with half (20, 10) the default lands
    // at (-7, -4), towards the upper left. The size below is a fraction of the smaller half, so
    // 0.45 reaches 4.5 pixels there.
    s.highlightAt = h.contains("at") ? Pair(h["at"], Join(hp, "at"), kMaxShapeNumber) : Vector2(-0.35f, -0.4f);
    s.highlightSize = Number(h, "size", hp, 0.45f);
    if (s.highlightSize <= 0) Fail(Join(hp, "size"), "must be positive");
  }
  return s;
}

/// The colour blended toward `over` by `amount` (0..1), keeping the alpha.
Premultiplied Toward(const Premultiplied& base, const Color& over, float amount) {
  // A fully transparent base has no colour to recover, and dividing by its alpha would fail. The
  // alpha of `over` is not used here; callers multiply it into `amount`.
  if (amount <= 0 || base.a <= 0) return base;
  const float k = std::clamp(amount, 0.0f, 1.0f);
  const float inv = 1.0f / base.a;
  const float r = base.r * inv, g = base.g * inv, b = base.b * inv;
  return {(r + (over.r - r) * k) * base.a, (g + (over.g - g) * k) * base.a, (b + (over.b - b) * k) * base.a, base.a};
}

// The light comes from the upper left (y down).
const Vector2 kAwayFromLight = Vector2(0.6f, 0.8f).normalized();

// A sprite file places its picture with these; they mean nothing to the picture itself.
const std::array<const char*, 3> kPlacementFields = {"pixelsPerUnit", "pivot", "silhouette"};

// One shape of the description, read and checked before anything is drawn.
struct Layer {
  Shape shape;
  Vector2 centre, size;  // canvas pixels
  float cs = 1, sn = 0;  // the rotation
  Color fillColor = Color::white(), outlineColor = Color::clear();
  float outlineWidth = 0;
  bool hasGradient = false;
  Gradient gradient;
  Shading shading;
  // Drawn over this layer. Each has its own absolute centre and its own rotation, so turning the
  // parent does not turn them.
  std::vector<Layer> layers;
};

// The pixels a layer's box covers on the canvas: [x0, x1) x [y0, y1), maybe empty.
struct PixelBox {
  int x0, y0, x1, y1;
  // Both sides are tested because two negative lengths would multiply to a positive area. The cast
  // comes before the multiplication so that the product is computed in 64 bits.
  long long Area() const { return x1 > x0 && y1 > y0 ? static_cast<long long>(x1 - x0) * (y1 - y0) : 0; }
};

PixelBox BoxOf(const Layer& l, const Canvas& canvas) {
  // Centres stay within a few canvas sizes of it (offsets are bounded), so these conversions are defined.
  const float reach = std::hypot(l.shape.half.x, l.shape.half.y) + 1.0f;
  // The reach is the half diagonal, so the box holds the shape's box at any rotation, plus a pixel
  // for the soft edge. Clamping to the canvas lets DrawLayer index pixels without further checks;
  // a layer wholly off the canvas gives an area of 0.
  return {std::max(0, static_cast<int>(std::floor(l.centre.x - reach))),
          std::max(0, static_cast<int>(std::floor(l.centre.y - reach))),
          std::min(canvas.width, static_cast<int>(std::ceil(l.centre.x + reach))),
          std::min(canvas.height, static_cast<int>(std::ceil(l.centre.y + reach)))};
}

// How far from a polygon's edges its distance must be exact; further in or out only the side matters.
// A pixel beyond the neighbours of the outline and the rim needs only its side.
float PolygonBand(const Layer& l) {
  const float rim = l.shading.rim.a > 0 ? l.shading.rimWidth : 0.0f;
  // An outline of 3 and a rim of 5 give a band of 7. The cap at the half diagonal stops a huge
  // width from making each edge's band, and so the cost, grow without bound.
  return std::min(std::max(l.outlineWidth, rim), std::hypot(l.shape.half.x, l.shape.half.y)) + 2.0f;
}

// What drawing the description costs, counted while it is read, so that a runaway one is refused before
// any of it is drawn.
struct Budget {
  // One budget is passed by reference through the whole recursion, so both totals are for the
  // entire picture and not for a single layer.
  long long work = 0;
  std::size_t points = 0;
};

// Calls itself for the sublayers. Centre and size come from the caller, because a sublayer's
// "size" and "offset" are relative to what the parent knows; the root's are set by RasteriseShape.
// Only the canvas size is used here, nothing is drawn.
Layer ReadLayer(const json& d, Vector2 centre, Vector2 size, const std::string& path, const Canvas& canvas,
                Budget& budget) {
  if (!d.is_object()) Fail(path, "expected an object describing a shape");
  for (const auto& item : d.items()) {
    const std::string& key = item.key();
    // Only the root has an empty path, so placement fields inside a sublayer are refused as
    // unknown.
    if (path.empty() && std::find(kPlacementFields.begin(), kPlacementFields.end(), key) != kPlacementFields.end()) {
      continue;
    }
    if (std::find_if(kKnownFields.begin(), kKnownFields.end(), [&](const char* k) { return key == k; }) ==
        kKnownFields.end()) {
      Fail(Join(path, key), "unknown field");
    }
  }

  Layer layer;
  layer.centre = centre;
  layer.size = size;
  Shape& shape = layer.shape;
  // A group without a shape of its own keeps Kind::None: it paints nothing and costs nothing, but
  // its sublayers are still read and drawn.
  std::string kind = "layers";
  if (d.contains("shape")) {
    if (!d["shape"].is_string()) Fail(Join(path, "shape"), "expected a shape name");
    kind = d["shape"].get<std::string>();
  } else if (!d.contains("layers")) {
    Fail(path, "needs \"shape\" or \"layers\"");
  }
  shape.half = size * 0.5f;
  if (kind == "rect" || kind == "gradient") shape.kind = Shape::Kind::Rect;
  else if (kind == "roundedRect") shape.kind = Shape::Kind::RoundedRect;
  else if (kind == "circle" || kind == "ellipse") shape.kind = Shape::Kind::Ellipse;
  else if (kind == "ring") shape.kind = Shape::Kind::Ring;
  else if (kind == "capsule") shape.kind = Shape::Kind::Capsule;
  else if (kind == "triangle" || kind == "polygon") shape.kind = Shape::Kind::Polygon;
  else if (kind != "layers") {
    Fail(Join(path, "shape"), "unknown shape '" + kind +
                                  "' (rect, roundedRect, circle, ring, capsule, triangle, polygon, gradient)");
  }
  if (kind == "gradient" && !d.contains("gradient")) Fail(path, "a gradient shape needs \"gradient\"");

  // The defaults follow the smaller side: a 64 x 32 layer gets a radius of 8 and a thickness of 4.
  const float smaller = std::min(size.x, size.y);
  shape.radius = Number(d, "radius", path, smaller / 4);
  shape.thickness = Number(d, "thickness", path, smaller / 8);
  if (shape.radius < 0) Fail(Join(path, "radius"), "must not be negative");
  if (shape.thickness <= 0) Fail(Join(path, "thickness"), "must be positive");
  if (shape.kind == Shape::Kind::Polygon) {
    std::vector<Vector2> unit;
    if (d.contains("points")) {
      const json& pts = d["points"];
      if (!pts.is_array() || pts.size() < 3) Fail(Join(path, "points"), "expected at least three [x, y] points");
      if (kind == "triangle" && pts.size() != 3) Fail(Join(path, "points"), "a triangle has three points");
      // Counted before the points are copied, so an oversized list is refused without being read.
      budget.points += pts.size();
      if (budget.points > kMaxShapePoints) {
        Fail(Join(path, "points"), "more than " + std::to_string(kMaxShapePoints) + " points in one picture");
      }
      for (std::size_t i = 0; i < pts.size(); ++i) {
        unit.push_back(Pair(pts[i], Join(path, "points[" + std::to_string(i) + "]"), kMaxPointReach));
      }
    } else if (kind == "triangle") {
      unit = {{0.5f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    } else {
      Fail(path, "a polygon needs \"points\"");
    }
    // Points are given as fractions of the box with (0, 0) at the upper left. In a 40 x 20 layer
    // (0.5, 0) becomes (0, -10), the middle of the top side.
    for (Vector2 u : unit) shape.points.push_back({(u.x - 0.5f) * size.x, (u.y - 0.5f) * size.y});
  }

  const bool hasOutline = d.contains("outline");
  layer.outlineColor = hasOutline ? ColorField(d, "outline", path) : Color::clear();
  // An outline colour alone gives a one pixel line. A width without a colour keeps the clear
  // outline, which leaves a transparent margin and insets the fill.
  layer.outlineWidth = Number(d, "outlineWidth", path, hasOutline ? 1.0f : 0.0f);
  if (layer.outlineWidth < 0) Fail(Join(path, "outlineWidth"), "must not be negative");
  layer.fillColor = d.contains("color") ? ColorField(d, "color", path) : Color::white();
  layer.hasGradient = d.contains("gradient");
  if (layer.hasGradient) layer.gradient = ParseGradient(d["gradient"], Join(path, "gradient"));

  layer.shading = ParseShading(d, path);

  const float rad = Number(d, "rotation", path, 0) * Mathf::Deg2Rad;
  layer.cs = std::cos(rad);
  layer.sn = std::sin(rad);

  if (shape.kind != Shape::Kind::None) {
    // Uses the same box that DrawLayer will walk, so the count matches the pixels visited. The
    // half size must be set by now.
    const PixelBox box = BoxOf(layer, canvas);
    budget.work += box.Area();
    if (shape.kind == Shape::Kind::Polygon && box.Area() > 0) {
      // Crossings on every row, and the exact distances in a band along each edge.
      const float band = PolygonBand(layer);
      double perimeter = 0;
      for (std::size_t i = 0, j = shape.points.size() - 1; i < shape.points.size(); j = i, ++i) {
        // Each edge's band overhangs both of its ends, so short edges cost something too and many
        // tiny ones cannot pass as cheap.
        perimeter += (shape.points[i] - shape.points[j]).magnitude() + 2.0 * band + 2.0;
      }
      // Rows times points pays for the crossing search. The cap at 1e15 keeps the double within
      // what long long can hold before the cast.
      budget.work += static_cast<long long>(box.y1 - box.y0) * static_cast<long long>(shape.points.size()) +
                     static_cast<long long>(std::min(perimeter * (2.0 * band + 2.0) * 1.5, 1e15));
    }
  }
  // Tested before descending, so reading stops at the first layer that takes the total past the
  // limit.
  if (budget.work > kMaxShapeWork) {
    Fail(path, "more drawing than a picture may ask for (layers x pixels past " + std::to_string(kMaxShapeWork) + ")");
  }

  if (d.contains("layers")) {
    const json& layers = d["layers"];
    if (!layers.is_array()) Fail(Join(path, "layers"), "expected a list of shapes");
    for (std::size_t i = 0; i < layers.size(); ++i) {
      const std::string lp = Join(path, "layers[" + std::to_string(i) + "]");
      const json& sub = layers[i];
      Vector2 layerSize = size;
      // A sublayer that is not an object skips these lookups and is refused by its own ReadLayer
      // call, under its own path. Without a "size" it takes the parent's.
      if (sub.is_object() && sub.contains("size")) {
        layerSize = Pair(sub["size"], Join(lp, "size"), kMaxShapeSide);
        if (!(layerSize.x > 0 && layerSize.y > 0)) Fail(Join(lp, "size"), "each side must be in 1.." + std::to_string(kMaxShapeSide));
      }
      const Vector2 offset = sub.is_object() && sub.contains("offset") ? Pair(sub["offset"], Join(lp, "offset"), kMaxShapeSide)
                                                                       : Vector2();
      // Offsets add up from parent to child, and the parent's rotation is not applied to them.
      layer.layers.push_back(ReadLayer(sub, centre + offset, layerSize, lp, canvas, budget));
    }
  }
  return layer;
}

// Signed distances of a polygon (negative inside) over its pixel box, in time linear in its points: the
// side of each pixel from the crossings of its row, the exact distance only near an edge.
std::vector<float> PolygonDistances(const Layer& l, const PixelBox& box) {
  const int w = box.x1 - box.x0;
  std::vector<Vector2> v;
  v.reserve(l.shape.points.size());
  // Turns the points from the shape's frame onto the canvas, the inverse of the rotation DrawLayer
  // applies to its sample points. The signs in both places must change together.
  for (Vector2 p : l.shape.points) v.push_back(l.centre + Vector2(l.cs * p.x + l.sn * p.y, -l.sn * p.x + l.cs * p.y));
  const float band = PolygonBand(l);
  // Every pixel starts as just beyond the band. One that no edge comes near keeps this value, and
  // the row pass below makes it negative if it is inside.
  std::vector<float> dist(static_cast<std::size_t>(w) * static_cast<std::size_t>(box.y1 - box.y0), band + 1.0f);

  // `j` trails `i` by one and starts at the last point, so the closing edge is included.
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const Vector2 a = v[j], b = v[i];
    const int rowFrom = std::max(box.y0, static_cast<int>(std::floor(std::min(a.y, b.y) - band)));
    const int rowTo = std::min(box.y1, static_cast<int>(std::ceil(std::max(a.y, b.y) + band)));
    for (int y = rowFrom; y < rowTo; ++y) {
      const float yc = static_cast<float>(y) + 0.5f;
      // The edge's x extent over the rows within `band` of this one, widened by `band`.
      float xa = std::min(a.x, b.x), xb = std::max(a.x, b.x);
      // A level edge would divide by nearly zero, so it keeps its full x extent.
      if (std::fabs(b.y - a.y) > 1e-6f) {
        // The part of the edge whose y lies within the band of this row. For an edge from (0, 0)
        // to (100, 100), band 2 and yc = 50.5, t runs from 0.485 to 0.525, so only columns 46 to
        // 54 are visited instead of the whole width.
        float t0 = (yc - band - a.y) / (b.y - a.y), t1 = (yc + band - a.y) / (b.y - a.y);
        if (t0 > t1) std::swap(t0, t1);
        t0 = std::max(t0, 0.0f);
        t1 = std::min(t1, 1.0f);
        if (t0 > t1) continue;
        const float x0 = a.x + (b.x - a.x) * t0, x1 = a.x + (b.x - a.x) * t1;
        xa = std::min(x0, x1);
        xb = std::max(x0, x1);
      }
      const int colFrom = std::max(box.x0, static_cast<int>(std::floor(xa - band)));
      const int colTo = std::min(box.x1, static_cast<int>(std::ceil(xb + band)));
      float* row = &dist[static_cast<std::size_t>(y - box.y0) * w];
      for (int x = colFrom; x < colTo; ++x) {
        float& d = row[x - box.x0];
        // The nearest edge wins, whatever order the edges come in. Distances are still unsigned
        // here.
        d = std::min(d, Segment({static_cast<float>(x) + 0.5f, yc}, a, b));
      }
    }
  }

  std::vector<float> crossings;
  for (int y = box.y0; y < box.y1; ++y) {
    const float yc = static_cast<float>(y) + 0.5f;
    crossings.clear();
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
      const Vector2 a = v[j], b = v[i];
      // Counting an end on the row centre as above it makes a corner that passes through the row
      // count once and a peak twice or not at all, so crossings pair up. A level edge never
      // qualifies, which keeps the division defined.
      if ((a.y <= yc) != (b.y <= yc)) crossings.push_back(a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::sort(crossings.begin(), crossings.end());
    float* row = &dist[static_cast<std::size_t>(y - box.y0) * w];
    // Even-odd: a pixel centre between the 2k-th and the next crossing is inside.
    for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
      // Pixel x has its centre at x + 0.5. Crossings at 2.3 and 5.5 give from = 2 and to = 5, so
      // the centres 2.5, 3.5 and 4.5 are inside.
      const int from = std::max(box.x0, static_cast<int>(std::ceil(std::max(crossings[k] - 0.5f, -1.0f))));
      const int to = std::min(box.x1, static_cast<int>(std::ceil(std::min(crossings[k + 1] - 0.5f, 1e9f))));
      // The spans of a row do not overlap, so no pixel is flipped back. This must come after the
      // edge pass, whose minimum needs unsigned distances.
      for (int x = from; x < to; ++x) row[x - box.x0] = -row[x - box.x0];
    }
  }
  return dist;
}

void DrawLayer(Canvas& canvas, const Layer& l) {
  const Shape& shape = l.shape;
  const PixelBox box = BoxOf(l, canvas);
  if (shape.kind != Shape::Kind::None && box.Area() > 0) {
    // Polygon distances are computed once for the whole box; for other shapes the vector stays
    // empty, which below selects Shape::Distance.
    const std::vector<float> polygon =
        shape.kind == Shape::Kind::Polygon ? PolygonDistances(l, box) : std::vector<float>();
    const Premultiplied outlinePm = Premultiplied::From(l.outlineColor);
    const Premultiplied solidPm = Premultiplied::From(l.fillColor);
    for (int y = box.y0; y < box.y1; ++y) {
      for (int x = box.x0; x < box.x1; ++x) {
        const float wx = static_cast<float>(x) + 0.5f - l.centre.x, wy = static_cast<float>(y) + 0.5f - l.centre.y;
        // Rotating the picture counter-clockwise (y down) turns a sample point the other way.
        const Vector2 p(l.cs * wx - l.sn * wy, l.sn * wx + l.cs * wy);
        const float dist = polygon.empty()
                               ? shape.Distance(p)
                               : polygon[static_cast<std::size_t>(y - box.y0) * (box.x1 - box.x0) + (x - box.x0)];
        // A ramp one pixel wide across the edge: a distance of 0 gives half coverage, -0.5 gives
        // full and 0.5 gives none.
        const float cover = std::clamp(0.5f - dist, 0.0f, 1.0f);
        if (cover <= 0) continue;
        // The same ramp moved inwards by the outline width. With a width of 2, a distance of -1
        // has cover 1 and inner 0, all outline; at -3 both are 1, all fill.
        const float inner = std::clamp(0.5f - (dist + l.outlineWidth), 0.0f, 1.0f);
        Premultiplied fill = solidPm;
        if (l.hasGradient) {
          float t = 0;
          switch (l.gradient.direction) {
            // Measured in the shape's own frame, so the gradient turns with the shape. It is 0 at
            // the top of the box and 1 at the bottom.
            case Gradient::Direction::Vertical: t = (p.y + shape.half.y) / l.size.y; break;
            case Gradient::Direction::Horizontal: t = (p.x + shape.half.x) / l.size.x; break;
            case Gradient::Direction::Radial:
              // Reaches 1 on the ellipse that fits the box; the corners of a rectangle lie beyond
              // it and keep the last colour.
              t = std::hypot(p.x / std::max(shape.half.x, 1e-3f), p.y / std::max(shape.half.y, 1e-3f));
              break;
          }
          fill = Premultiplied::From(l.gradient.At(t));
        }
        const Shading& shading = l.shading;
        // The width test also protects the division by it below.
        if (shading.rimWidth > 0 && shading.rim.a > 0 && -dist < shading.rimWidth) {
          // The edge's outward normal from the distance's slope: the rim is darkest facing away from the light.
          Vector2 n;
          if (polygon.empty()) {
            // The distance grows outwards, so the differences across one pixel point away from the
            // shape.
            n = Vector2(shape.Distance(p + Vector2(0.5f, 0)) - shape.Distance(p - Vector2(0.5f, 0)),
                        shape.Distance(p + Vector2(0, 0.5f)) - shape.Distance(p - Vector2(0, 0.5f)));
          } else {
            // From the neighbouring pixels, turned into the shape's own frame.
            const auto at = [&](int px, int py) {
              // At the border of the box the nearest stored pixel stands in for the missing
              // neighbour.
              px = std::clamp(px, box.x0, box.x1 - 1);
              py = std::clamp(py, box.y0, box.y1 - 1);
              return polygon[static_cast<std::size_t>(py - box.y0) * (box.x1 - box.x0) + (px - box.x0)];
            };
            const float gx = at(x + 1, y) - at(x - 1, y), gy = at(x, y + 1) - at(x, y - 1);
            // The same rotation as for `p`, so both branches give a normal in the same frame.
            n = Vector2(l.cs * gx - l.sn * gy, l.sn * gx + l.cs * gy);
          }
          const float facing = 0.35f + 0.65f * std::clamp(Vector2::Dot(n.normalized(), kAwayFromLight), 0.0f, 1.0f);
          // The rim fades linearly inwards: with width 4 and a distance of -1 the first factor is
          // 0.75. Facing runs from 0.35 on the lit side to 1 at the lower right. Just outside the
          // edge the first factor passes 1, and Toward clamps the product.
          fill = Toward(fill, shading.rim, (1.0f + dist / shading.rimWidth) * facing * shading.rim.a);
        }
        if (shading.highlight.a > 0) {
          const Vector2 at(shading.highlightAt.x * shape.half.x, shading.highlightAt.y * shape.half.y);
          const float reach = shading.highlightSize * std::min(shape.half.x, shape.half.y);
          const float k = std::clamp(1.0f - (p - at).magnitude() / std::max(reach, 1e-3f), 0.0f, 1.0f);
          // Squaring makes the spot fall off softly: halfway out k is 0.5 and only a quarter of
          // the highlight's alpha is applied.
          fill = Toward(fill, shading.highlight, k * k * shading.highlight.a);
        }
        // The outline takes the coverage that the fill does not. As the width is never negative,
        // inner cannot exceed cover, and the two shares add up to cover.
        const Premultiplied src = fill * inner + outlinePm * (cover - inner);
        Premultiplied& dst = canvas.pixels[static_cast<std::size_t>(y) * canvas.width + x];
        // Source over destination; with premultiplied colours one formula serves for alpha and
        // colour alike.
        dst = src + dst * (1.0f - src.a);
      }
    }
  }
  // Outside the test above, so groups and layers whose own box misses the canvas still draw their
  // sublayers.
  for (const Layer& sub : l.layers) DrawLayer(canvas, sub);
}

// The default width of 0 means no silhouette, and AddSilhouette then returns at once.
struct Silhouette {
  Color color;
  float width = 0;
};

Silhouette ReadSilhouette(const json& d) {
  OnlyFields(d, "silhouette", {"color", "width"});
  Silhouette s;
  s.color = d.contains("color") ? ColorField(d, "color", "silhouette") : Color(0.06f, 0.06f, 0.08f, 1);
  s.width = Number(d, "width", "silhouette", 2);
  // The cost grows with the square of the width, as AddSilhouette searches a square around each
  // pixel.
  if (s.width < 0 || s.width > 32) Fail("silhouette.width", "must be in 0..32");
  return s;
}

/// Draws an outline of `width` pixels around everything on the canvas, behind it.
void AddSilhouette(Canvas& canvas, const Silhouette& silhouette) {
  const Color color = silhouette.color;
  const float width = silhouette.width;
  const int reach = static_cast<int>(std::ceil(width));
  if (reach == 0) return;
  // Coverage of the outline: the largest alpha within `width`, softened over the last pixel.
  std::vector<float> cover(canvas.pixels.size(), 0.0f);
  // The coverage goes to a buffer of its own, because writing the outline straight into the canvas
  // would let later pixels take it for part of the picture and spread it further.
  for (int y = 0; y < canvas.height; ++y) {
    for (int x = 0; x < canvas.width; ++x) {
      float best = 0;
      for (int dy = -reach; dy <= reach; ++dy) {
        const int sy = y + dy;
        if (sy < 0 || sy >= canvas.height) continue;
        for (int dx = -reach; dx <= reach; ++dx) {
          const int sx = x + dx;
          if (sx < 0 || sx >= canvas.width) continue;
          // With width 2, a pixel 1.5 or less away counts fully, one 2 away counts half and one
          // 2.5 away not at all.
          const float fall = std::clamp(width + 0.5f - std::hypot(static_cast<float>(dx), static_cast<float>(dy)), 0.0f, 1.0f);
          best = std::max(best, canvas.pixels[static_cast<std::size_t>(sy) * canvas.width + sx].a * fall);
        }
      }
      cover[static_cast<std::size_t>(y) * canvas.width + x] = best;
    }
  }
  const Premultiplied pm = Premultiplied::From(color);
  for (std::size_t i = 0; i < canvas.pixels.size(); ++i) {
    Premultiplied& p = canvas.pixels[i];
    // Opaque pixels keep their colour, and soft edges are filled up from behind by the outline.
    p = p + pm * cover[i] * (1.0f - p.a);  // under what is drawn
  }
}

}  // namespace

Image RasteriseShape(const json& description) {
  if (!description.is_object()) Fail("", "expected an object describing a shape");
  if (!description.contains("size")) Fail("size", "missing: a picture needs [width, height]");
  const json& s = description["size"];
  if (!s.is_array() || s.size() != 2 || !s[0].is_number_integer() || !s[1].is_number_integer()) {
    Fail("size", "expected [width, height] in whole pixels, got " + JsonForMessage(s));
  }
  // A value stored as unsigned may be too big for long long and would turn negative in the
  // conversion; anything above the limit is replaced by limit + 1, which the range check then
  // refuses.
  const long long w = s[0].is_number_unsigned() && s[0].get<unsigned long long>() > kMaxShapeSide ? kMaxShapeSide + 1
                                                                                                 : s[0].get<long long>();
  const long long h = s[1].is_number_unsigned() && s[1].get<unsigned long long>() > kMaxShapeSide ? kMaxShapeSide + 1
                                                                                                 : s[1].get<long long>();
  if (w < 1 || h < 1 || w > kMaxShapeSide || h > kMaxShapeSide) {
    Fail("size", "each side must be in 1.." + std::to_string(kMaxShapeSide) + ", got " + JsonForMessage(s));
  }
  Canvas canvas{static_cast<int>(w), static_cast<int>(h), {}};
  const Vector2 size(static_cast<float>(w), static_cast<float>(h));
  Budget budget;
  const Layer picture = ReadLayer(description, size * 0.5f, size, "", canvas, budget);
  Silhouette silhouette;
  if (description.contains("silhouette")) {
    silhouette = ReadSilhouette(description["silhouette"]);
    const long long reach = static_cast<long long>(std::ceil(silhouette.width));
    // Each pixel looks at a square of side 2 * reach + 1, so a width of 2 costs 25 per pixel. This
    // adds to the layers' total under the same limit.
    budget.work += w * h * (2 * reach + 1) * (2 * reach + 1);
    if (budget.work > kMaxShapeWork) Fail("silhouette", "more drawing than a picture may ask for");
  }
  // Allocated only once the whole budget has passed; the new pixels start fully transparent.
  canvas.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  DrawLayer(canvas, picture);
  AddSilhouette(canvas, silhouette);

  Image image(canvas.width, canvas.height);
  // A name that is not a string is ignored, not refused.
  if (description.contains("name") && description["name"].is_string()) image.name = description["name"].get<std::string>();
  for (std::size_t i = 0; i < canvas.pixels.size(); ++i) {
    const Premultiplied& p = canvas.pixels[i];
    std::uint8_t* out = &image.rgba[i * 4];
    const float a = std::clamp(p.a, 0.0f, 1.0f);
    // The image holds straight alpha, so the premultiplication is undone: (0.5, 0, 0, 0.5) is
    // written as full red at half alpha. Fully transparent pixels use 0 to avoid dividing by zero.
    const float inv = a > 0 ? 1.0f / a : 0.0f;
    out[0] = ColorChannelToByte(p.r * inv);
    out[1] = ColorChannelToByte(p.g * inv);
    out[2] = ColorChannelToByte(p.b * inv);
    out[3] = ColorChannelToByte(a);
  }
  return image;
}
