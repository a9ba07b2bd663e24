#pragma once
#include <memory>

#include "platform/content/EnumNames.h"
#include "platform/math/Color.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

/// Which way a sprite's picture faces.
///  Flat:      on the object's local x-z plane, facing up (+y), the picture's top toward +z: seen from the
///             game's top-down camera it shows upright with no rotation. The default.
///  Upright:   on the object's local x-y plane, the picture's top toward +y, seen from -z (a camera
///             looking along the object's forward sees its front).
///  Billboard: always square to the drawing camera, at the object's position and scale.
enum class SpriteAlignment { Flat, Upright, Billboard };
ENUM_NAMES(SpriteAlignment, {SpriteAlignment::Flat, "Flat"}, {SpriteAlignment::Upright, "Upright"},
           {SpriteAlignment::Billboard, "Billboard"});

/// Draws a sprite as a quad, tinted by `color` and the material's colour. Both sides show.
/// A live SkeletonAnimation on the same object shows its current skin through this renderer: the skin's
/// picture in the sprite's place (at the sprite's pixels per unit and pivot, or 100 and the centre when
/// there is no sprite), its tint multiplying the colour.
class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer() : Renderer(RendererKind::Sprite) {}

  std::shared_ptr<const Sprite> sprite;
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;
  SpriteAlignment alignment = SpriteAlignment::Flat;

  static void Describe(Fields<SpriteRenderer>& f);

  /// The four corners in world space for a camera whose right and up are given (used by Billboard),
  /// in the order bottom-left, top-left, top-right, bottom-right of the picture.
  void WorldCorners(const Vector3& cameraRight, const Vector3& cameraUp, Vector3 (&out)[4]) const;
  /// The same for a picture of `size` world units placed by `pivot`.
  void WorldCorners(Vector2 size, Vector2 pivot, const Vector3& cameraRight, const Vector3& cameraUp,
                    Vector3 (&out)[4]) const;
  Bounds bounds() const override;
};
