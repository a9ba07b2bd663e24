#include "platform/render/ShapeRasteriser.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/render/ColorParsing.h"

namespace {

using nlohmann::json;

[[noreturn]] void Fail(const std::string& path, const std::string& what) {
  throw std::invalid_argument((path.empty() ? std::string() : path + ": ") + what);
}

std::string Join(const std::string& path, const std::string& key) { return path.empty() ? key : path + "." + key; }

float Number(const json& d, const char* key, const std::string& path, float fallback) {
  if (!d.contains(key)) return fallback;
  const json& v = d[key];
  if (!v.is_number()) Fail(Join(path, key), "expected a number, got " + v.dump());
  const float f = v.get<float>();
  if (!std::isfinite(f)) Fail(Join(path, key), "expected a finite number");
  return f;
}

Vector2 Pair(const json& v, const std::string& path) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
    Fail(path, "expected [x, y], got " + v.dump());
  }
  return {v[0].get<float>(), v[1].get<float>()};
}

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
  Premultiplied operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  Premultiplied operator+(const Premultiplied& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
};

struct Gradient {
  enum class Direction { Vertical, Horizontal, Radial } direction = Direction::Vertical;
  std::vector<Color> colors;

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
    else Fail(Join(path, "direction"), "expected \"vertical\", \"horizontal\" or \"radial\", got " + d.dump());
  }
  return out;
}

// ---- signed distances (negative inside), in pixels, about the box centre ----

float Box(Vector2 p, Vector2 half) {
  const float qx = std::fabs(p.x) - half.x, qy = std::fabs(p.y) - half.y;
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f);
}

float Ellipse(Vector2 p, Vector2 half) {
  if (half.x <= 0 || half.y <= 0) return Box(p, half);
  if (std::fabs(half.x - half.y) < 1e-3f) return p.magnitude() - half.x;
  // First-order estimate: exact on the axes, within a fraction of a pixel near the edge elsewhere.
  const float k0 = std::hypot(p.x / half.x, p.y / half.y);
  const float k1 = std::hypot(p.x / (half.x * half.x), p.y / (half.y * half.y));
  if (k1 == 0) return -std::min(half.x, half.y);
  return k0 * (k0 - 1.0f) / k1;
}

float Segment(Vector2 p, Vector2 a, Vector2 b) {
  const Vector2 pa = p - a, ba = b - a;
  const float len = Vector2::Dot(ba, ba);
  const float h = len > 0 ? std::clamp(Vector2::Dot(pa, ba) / len, 0.0f, 1.0f) : 0.0f;
  return (pa - ba * h).magnitude();
}

float Polygon(Vector2 p, const std::vector<Vector2>& v) {
  float d = Vector2::Dot(p - v[0], p - v[0]);
  float s = 1.0f;
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const Vector2 e = v[j] - v[i], w = p - v[i];
    const float len = Vector2::Dot(e, e);
    const float h = len > 0 ? std::clamp(Vector2::Dot(w, e) / len, 0.0f, 1.0f) : 0.0f;
    const Vector2 b = w - e * h;
    d = std::min(d, Vector2::Dot(b, b));
    const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

struct Shape {
  enum class Kind { None, Rect, RoundedRect, Ellipse, Ring, Capsule, Polygon } kind = Kind::None;
  Vector2 half;
  float radius = 0, thickness = 0;
  std::vector<Vector2> points;  // about the centre, pixels

  float Distance(Vector2 p) const {
    switch (kind) {
      case Kind::Rect: return Box(p, half);
      case Kind::RoundedRect: {
        const float r = std::min({radius, half.x, half.y});
        return Box(p, {half.x - r, half.y - r}) - r;
      }
      case Kind::Ellipse: return Ellipse(p, half);
      case Kind::Ring: {
        const float t = std::min({thickness, half.x, half.y});
        return std::fabs(Ellipse(p, {half.x - t / 2, half.y - t / 2})) - t / 2;
      }
      case Kind::Capsule: {
        const float r = std::min(half.x, half.y);
        const Vector2 a = half.x >= half.y ? Vector2(-(half.x - r), 0) : Vector2(0, -(half.y - r));
        return Segment(p, a, -a) - r;
      }
      case Kind::Polygon: return Polygon(p, points);
      case Kind::None: break;
    }
    return 1e9f;
  }
};

struct Canvas {
  int width, height;
  std::vector<Premultiplied> pixels;
};

const std::array<const char*, 15> kKnownFields = {"shape", "size",     "color",  "outline", "outlineWidth",
                                                  "radius", "thickness", "points", "rotation", "offset",
                                                  "gradient", "layers", "name",  "rim",     "highlight"};

struct Shading {
  Color rim = Color::clear();
  float rimWidth = 0;
  Color highlight = Color::clear();
  Vector2 highlightAt;
  float highlightSize = 0;
};

void OnlyFields(const json& d, const std::string& path, std::initializer_list<const char*> allowed) {
  if (!d.is_object()) Fail(path, "expected an object");
  for (const auto& [key, value] : d.items()) {
    if (std::find_if(allowed.begin(), allowed.end(), [&](const char* k) { return key == k; }) == allowed.end()) {
      Fail(Join(path, key), "unknown field");
    }
  }
}

Shading ParseShading(const json& d, const std::string& path) {
  Shading s;
  if (d.contains("rim")) {
    const std::string rp = Join(path, "rim");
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
    s.highlightAt = h.contains("at") ? Pair(h["at"], Join(hp, "at")) : Vector2(-0.35f, -0.4f);
    s.highlightSize = Number(h, "size", hp, 0.45f);
    if (s.highlightSize <= 0) Fail(Join(hp, "size"), "must be positive");
  }
  return s;
}

/// The colour blended toward `over` by `amount` (0..1), keeping the alpha.
Premultiplied Toward(const Premultiplied& base, const Color& over, float amount) {
  if (amount <= 0 || base.a <= 0) return base;
  const float k = std::clamp(amount, 0.0f, 1.0f);
  const float inv = 1.0f / base.a;
  const float r = base.r * inv, g = base.g * inv, b = base.b * inv;
  return {(r + (over.r - r) * k) * base.a, (g + (over.g - g) * k) * base.a, (b + (over.b - b) * k) * base.a, base.a};
}

// A sprite file places its picture with these; they mean nothing to the picture itself.
const std::array<const char*, 3> kPlacementFields = {"pixelsPerUnit", "pivot", "silhouette"};

void DrawLayer(Canvas& canvas, const json& d, Vector2 centre, Vector2 size, const std::string& path) {
  if (!d.is_object()) Fail(path, "expected an object describing a shape");
  for (const auto& [key, value] : d.items()) {
    if (path.empty() && std::find(kPlacementFields.begin(), kPlacementFields.end(), key) != kPlacementFields.end()) {
      continue;
    }
    if (std::find_if(kKnownFields.begin(), kKnownFields.end(), [&](const char* k) { return key == k; }) ==
        kKnownFields.end()) {
      Fail(Join(path, key), "unknown field");
    }
  }

  Shape shape;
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
      for (std::size_t i = 0; i < pts.size(); ++i) unit.push_back(Pair(pts[i], Join(path, "points[" + std::to_string(i) + "]")));
    } else if (kind == "triangle") {
      unit = {{0.5f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    } else {
      Fail(path, "a polygon needs \"points\"");
    }
    for (Vector2 u : unit) shape.points.push_back({(u.x - 0.5f) * size.x, (u.y - 0.5f) * size.y});
  }

  const bool hasOutline = d.contains("outline");
  const Color outlineColor = hasOutline ? ColorField(d, "outline", path) : Color::clear();
  const float outlineWidth = Number(d, "outlineWidth", path, hasOutline ? 1.0f : 0.0f);
  if (outlineWidth < 0) Fail(Join(path, "outlineWidth"), "must not be negative");
  const Color fillColor = d.contains("color") ? ColorField(d, "color", path) : Color::white();
  const bool hasGradient = d.contains("gradient");
  const Gradient gradient = hasGradient ? ParseGradient(d["gradient"], Join(path, "gradient")) : Gradient{};

  const Shading shading = ParseShading(d, path);
  const Vector2 awayFromLight = Vector2(0.6f, 0.8f).normalized();  // the light comes from the upper left (y down)

  const float degrees = Number(d, "rotation", path, 0);
  const float rad = degrees * Mathf::Deg2Rad;
  const float cs = std::cos(rad), sn = std::sin(rad);

  if (shape.kind != Shape::Kind::None) {
    const float reach = std::hypot(shape.half.x, shape.half.y) + 1.0f;
    const int x0 = std::max(0, static_cast<int>(std::floor(centre.x - reach)));
    const int x1 = std::min(canvas.width, static_cast<int>(std::ceil(centre.x + reach)));
    const int y0 = std::max(0, static_cast<int>(std::floor(centre.y - reach)));
    const int y1 = std::min(canvas.height, static_cast<int>(std::ceil(centre.y + reach)));
    const Premultiplied outlinePm = Premultiplied::From(outlineColor);
    const Premultiplied solidPm = Premultiplied::From(fillColor);
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const float wx = static_cast<float>(x) + 0.5f - centre.x, wy = static_cast<float>(y) + 0.5f - centre.y;
        // Rotating the picture counter-clockwise (y down) turns a sample point the other way.
        const Vector2 p(cs * wx - sn * wy, sn * wx + cs * wy);
        const float dist = shape.Distance(p);
        const float cover = std::clamp(0.5f - dist, 0.0f, 1.0f);
        if (cover <= 0) continue;
        const float inner = std::clamp(0.5f - (dist + outlineWidth), 0.0f, 1.0f);
        Premultiplied fill = solidPm;
        if (hasGradient) {
          float t = 0;
          switch (gradient.direction) {
            case Gradient::Direction::Vertical: t = (p.y + shape.half.y) / size.y; break;
            case Gradient::Direction::Horizontal: t = (p.x + shape.half.x) / size.x; break;
            case Gradient::Direction::Radial:
              t = std::hypot(p.x / std::max(shape.half.x, 1e-3f), p.y / std::max(shape.half.y, 1e-3f));
              break;
          }
          fill = Premultiplied::From(gradient.At(t));
        }
        if (shading.rimWidth > 0 && shading.rim.a > 0 && -dist < shading.rimWidth) {
          // The edge's outward normal from the distance's slope: the rim is darkest facing away from the light.
          const Vector2 n = Vector2(shape.Distance(p + Vector2(0.5f, 0)) - shape.Distance(p - Vector2(0.5f, 0)),
                                    shape.Distance(p + Vector2(0, 0.5f)) - shape.Distance(p - Vector2(0, 0.5f)))
                                .normalized();
          const float facing = 0.35f + 0.65f * std::clamp(Vector2::Dot(n, awayFromLight), 0.0f, 1.0f);
          fill = Toward(fill, shading.rim, (1.0f + dist / shading.rimWidth) * facing * shading.rim.a);
        }
        if (shading.highlight.a > 0) {
          const Vector2 at(shading.highlightAt.x * shape.half.x, shading.highlightAt.y * shape.half.y);
          const float reach = shading.highlightSize * std::min(shape.half.x, shape.half.y);
          const float k = std::clamp(1.0f - (p - at).magnitude() / std::max(reach, 1e-3f), 0.0f, 1.0f);
          fill = Toward(fill, shading.highlight, k * k * shading.highlight.a);
        }
        const Premultiplied src = fill * inner + outlinePm * (cover - inner);
        Premultiplied& dst = canvas.pixels[static_cast<std::size_t>(y) * canvas.width + x];
        dst = src + dst * (1.0f - src.a);
      }
    }
  }

  if (d.contains("layers")) {
    const json& layers = d["layers"];
    if (!layers.is_array()) Fail(Join(path, "layers"), "expected a list of shapes");
    for (std::size_t i = 0; i < layers.size(); ++i) {
      const std::string lp = Join(path, "layers[" + std::to_string(i) + "]");
      const json& layer = layers[i];
      Vector2 layerSize = size;
      if (layer.is_object() && layer.contains("size")) {
        layerSize = Pair(layer["size"], Join(lp, "size"));
        if (layerSize.x <= 0 || layerSize.y <= 0 || layerSize.x > kMaxShapeSide || layerSize.y > kMaxShapeSide) {
          Fail(Join(lp, "size"), "each side must be in 1.." + std::to_string(kMaxShapeSide));
        }
      }
      const Vector2 offset = layer.is_object() && layer.contains("offset") ? Pair(layer["offset"], Join(lp, "offset"))
                                                                          : Vector2();
      DrawLayer(canvas, layer, centre + offset, layerSize, lp);
    }
  }
}

/// Draws an outline of `width` pixels around everything on the canvas, behind it.
void AddSilhouette(Canvas& canvas, const json& d) {
  OnlyFields(d, "silhouette", {"color", "width"});
  const Color color = d.contains("color") ? ColorField(d, "color", "silhouette") : Color(0.06f, 0.06f, 0.08f, 1);
  const float width = Number(d, "width", "silhouette", 2);
  if (width < 0 || width > 32) Fail("silhouette.width", "must be in 0..32");
  const int reach = static_cast<int>(std::ceil(width));
  if (reach == 0) return;
  // Coverage of the outline: the largest alpha within `width`, softened over the last pixel.
  std::vector<float> cover(canvas.pixels.size(), 0.0f);
  for (int y = 0; y < canvas.height; ++y) {
    for (int x = 0; x < canvas.width; ++x) {
      float best = 0;
      for (int dy = -reach; dy <= reach; ++dy) {
        const int sy = y + dy;
        if (sy < 0 || sy >= canvas.height) continue;
        for (int dx = -reach; dx <= reach; ++dx) {
          const int sx = x + dx;
          if (sx < 0 || sx >= canvas.width) continue;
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
    p = p + pm * cover[i] * (1.0f - p.a);  // under what is drawn
  }
}

}  // namespace

Image RasteriseShape(const json& description) {
  if (!description.is_object()) Fail("", "expected an object describing a shape");
  if (!description.contains("size")) Fail("size", "missing: a picture needs [width, height]");
  const json& s = description["size"];
  if (!s.is_array() || s.size() != 2 || !s[0].is_number_integer() || !s[1].is_number_integer()) {
    Fail("size", "expected [width, height] in whole pixels, got " + s.dump());
  }
  const long long w = s[0].get<long long>(), h = s[1].get<long long>();
  if (w < 1 || h < 1 || w > kMaxShapeSide || h > kMaxShapeSide) {
    Fail("size", "each side must be in 1.." + std::to_string(kMaxShapeSide) + ", got " + s.dump());
  }
  Canvas canvas{static_cast<int>(w), static_cast<int>(h), {}};
  canvas.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  const Vector2 size(static_cast<float>(w), static_cast<float>(h));
  DrawLayer(canvas, description, size * 0.5f, size, "");
  if (description.contains("silhouette")) AddSilhouette(canvas, description["silhouette"]);

  Image image(canvas.width, canvas.height);
  if (description.contains("name") && description["name"].is_string()) image.name = description["name"].get<std::string>();
  for (std::size_t i = 0; i < canvas.pixels.size(); ++i) {
    const Premultiplied& p = canvas.pixels[i];
    std::uint8_t* out = &image.rgba[i * 4];
    const float a = std::clamp(p.a, 0.0f, 1.0f);
    const float inv = a > 0 ? 1.0f / a : 0.0f;
    out[0] = ColorChannelToByte(p.r * inv);
    out[1] = ColorChannelToByte(p.g * inv);
    out[2] = ColorChannelToByte(p.b * inv);
    out[3] = ColorChannelToByte(a);
  }
  return image;
}
