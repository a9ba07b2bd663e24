#pragma once
// Screen-space quads drawn over the 3D scene each frame, in submission order (later on top): the UI, the
// advertising overlay, the loading overlay. Pixels, origin at the bottom-left of the window, y up.
#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/render/Image.h"

struct OverlayQuad {
  Rect screenRect;                       // where it lands, before rotation
  std::shared_ptr<const Image> image;    // nullptr: a flat colour
  Rect uv{0, 0, 1, 1};                   // part of the image, 0..1, v from the bottom
  Color color = Color::white();          // multiplies the image
  float rotationDegrees = 0;             // about the rect's centre, counter-clockwise
  bool clipped = false;
  Rect clip;                             // scissor rectangle when `clipped`
  /// Radial fill (360°, clockwise from the top): only this share of the quad is drawn; 1 draws all.
  float radialFill = 1;
};

class OverlayDrawList {
 public:
  void Clear() { quads_.clear(); }
  void Add(OverlayQuad q) { quads_.push_back(std::move(q)); }
  const std::vector<OverlayQuad>& quads() const { return quads_; }

 private:
  std::vector<OverlayQuad> quads_;
};

/// The overlay lists the window backend draws each frame, lowest `order` first. Their owners fill them in
/// their own Subsystem::Render(), which runs before the backend's (the backend is registered last).
class OverlayLayers {
 public:
  static void Register(const OverlayDrawList* list, int order);
  static void Unregister(const OverlayDrawList* list);
  /// Registered lists, lowest order first.
  static const std::vector<const OverlayDrawList*>& Lists();
};
