#pragma once
// A picture on a UI element. Named UiImage because `Image` is the CPU bitmap it shows
// (platform/render/Image.h), shared with the renderer.
//
// Filled images show a share of the picture: Horizontal from the left (origin 0) or the right (1),
// Vertical from the bottom (0) or the top (1), Radial360 as a clockwise sweep from the top (the overlay
// backend draws sweeps that way; origin and direction do not apply to it). The amount is clamped to 0..1.
//
// Sliced images keep `sliceBorder` pixels of the picture at each edge at their size (the corners of a
// rounded panel stay round at any size) and stretch only the middle; a rectangle smaller than two borders
// shrinks the corners to fit.
#include <memory>

#include "platform/render/Image.h"
#include "platform/ui/Graphic.h"

class UiImage : public Graphic {
 public:
  enum class Type { Simple, Filled, Sliced };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  std::shared_ptr<const Image> sprite;  // nullptr: a flat colour
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  /// Keep the picture's proportions inside the rectangle (placed by the pivot).
  bool preserveAspect = false;
  /// For Sliced: the picture's edge kept unstretched, in its pixels (one UI unit each).
  float sliceBorder = 0;

  static void Describe(Fields<UiImage>& f);

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  /// Sizes the element to the picture's pixels.
  void SetNativeSize();

  void Populate(const GraphicDrawContext& ctx, OverlayDrawList& out) override;
  float PreferredSize(int axis, float otherAxisSize, float canvasScale) override;

  /// The part of the element's rectangle that is drawn, before the fill.
  Rect DrawnRect() const;

 private:
  /// The nine quads of a sliced picture; false when it draws as a simple one.
  bool PopulateSliced(const GraphicDrawContext& ctx, const Rect& r, OverlayDrawList& out);
  float fillAmount_ = 1;
};

ENUM_NAMES(UiImage::Type, {UiImage::Type::Simple, "Simple"}, {UiImage::Type::Filled, "Filled"},
           {UiImage::Type::Sliced, "Sliced"});
ENUM_NAMES(UiImage::FillMethod, {UiImage::FillMethod::Horizontal, "Horizontal"},
           {UiImage::FillMethod::Vertical, "Vertical"}, {UiImage::FillMethod::Radial360, "Radial360"});
