// Pictures as content: content/sprites/<name>.json describes a shape (see the shape rasteriser). Until
// the rasteriser is part of the build, a description gives a flat picture of its "size" and "color",
// so content that names sprites loads, lays out and takes pointers the same way.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/content/Assets.h"
#include "platform/render/Image.h"

#if __has_include("platform/render/ShapeRasteriser.h")
#include "platform/render/ShapeRasteriser.h"
#define BRIMVAULT_HAVE_SHAPES 1
#else
#define BRIMVAULT_HAVE_SHAPES 0
#endif

namespace {
#if !BRIMVAULT_HAVE_SHAPES
constexpr int kMaxSide = 4096;

Image FlatPicture(const Json& spec) {
  if (!spec.is_object()) throw std::invalid_argument("expected a shape description {\"size\": [w, h], \"color\": ...}");
  int width = 32, height = 32;
  if (auto it = spec.find("size"); it != spec.end()) {
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number_integer() || !(*it)[1].is_number_integer()) {
      throw std::invalid_argument("size: expected [width, height] in whole pixels");
    }
    width = (*it)[0].get<int>();
    height = (*it)[1].get<int>();
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
      throw std::invalid_argument("size: each side must be 1.." + std::to_string(kMaxSide) + " pixels");
    }
  }
  Color color = Color::white();
  if (auto it = spec.find("color"); it != spec.end()) {
    try {
      color = field_detail::ParseColor(*it, ReadContext{});
    } catch (const ContentError&) {
      throw std::invalid_argument("color: expected \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]");
    }
  }
  Image img(width, height);
  const auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  const std::uint8_t px[4] = {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
  for (std::size_t i = 0; i < img.rgba.size(); i += 4) std::copy(px, px + 4, img.rgba.begin() + static_cast<std::ptrdiff_t>(i));
  return img;
}
#endif

const bool kSprites = [] {
  Assets::RegisterKind<Image>("sprites", [](const Json& spec, const std::string& name) {
#if BRIMVAULT_HAVE_SHAPES
    auto img = std::make_shared<Image>(RasteriseShape(spec));
#else
    auto img = std::make_shared<Image>(FlatPicture(spec));
#endif
    img->name = name;
    return img;
  });
  return true;
}();
}  // namespace
