#pragma once
// A picture placed in the world: part of a shared image, its pivot and how many pixels make one unit.
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/render/Image.h"

struct Sprite {
  std::shared_ptr<const Image> texture;
  /// The part of the texture, in pixels from its bottom-left corner.
  Rect rect;
  /// The point the sprite is placed by, in 0..1 of the rect from its bottom-left corner.
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;
  std::string name;

  /// Size in world units before the object's scale.
  Vector2 size() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }

  /// A sprite showing the whole image.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<const Image> image, float pixelsPerUnit = 100,
                                        Vector2 pivot = {0.5f, 0.5f}) {
    auto s = std::make_shared<Sprite>();
    if (image) {
      s->rect = Rect(0, 0, static_cast<float>(image->width), static_cast<float>(image->height));
      s->name = image->name;
    }
    s->texture = std::move(image);
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    s->pivot = pivot;
    return s;
  }
};

/// Frames of one size side by side on one picture (walk cycles), from content/sheets/<name>.json:
/// {"size": [w, h], "frames": [shape descriptions], "pixelsPerUnit", "pivot"}. Frame i is the sprite
/// "<name>#<i>"; frames may leave out "size".
struct SpriteSheet {
  std::shared_ptr<const Image> image;
  std::vector<std::shared_ptr<Sprite>> frames;
};

/// A sprite by name: "<sheet>#<frame>" for a sheet's frame, otherwise the sprite file of that name.
/// Throws (ContentError naming the file, or std::invalid_argument) when there is none.
std::shared_ptr<const Sprite> FindSprite(const std::string& name);
