// Pictures as content: content/sprites/<name>.json holds a shape description for the rasteriser, and a
// field may also describe its picture inline.
#include "platform/content/Assets.h"
#include "platform/render/Image.h"
#include "platform/render/ShapeRasteriser.h"

namespace {
const bool kSprites = [] {
  Assets::RegisterKind<Image>("sprites", [](const Json& spec, const std::string& name) {
    auto img = std::make_shared<Image>(RasteriseShape(spec));
    img->name = name;
    return img;
  });
  return true;
}();
}  // namespace
