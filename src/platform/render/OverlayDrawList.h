#pragma once
// Screen-space quads drawn over the 3D scene each frame, in submission order (later on top): the UI, the
// advertising overlay, the loading overlay. Pixels, origin at the bottom-left of the window, y up.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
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

/// A point of a tessellated overlay quad: where it lands and its place in the quad's image (0..1).
struct OverlayVertex {
  Vector2 position;
  Vector2 uv;
};
/// The triangles of one quad: its four corners, or for a radial fill a fan from the centre through the
/// corners the fill passes, all turned about the centre. Indices count from the first vertex added.
/// Adds nothing for a quad that shows nothing.
void TessellateOverlayQuad(const OverlayQuad& q, std::vector<OverlayVertex>& vertices, std::vector<std::uint32_t>& indices);

/// Quads laid out on a plane in the world (a world-space canvas): a quad's (x, y) lands at
/// origin + right * (x - planeOrigin.x) + up * (y - planeOrigin.y), drawn with the scene, with depth.
struct WorldOverlay {
  const OverlayDrawList* list = nullptr;
  Vector3 origin;
  Vector2 planeOrigin;
  bool faceCamera = true;       // right and up are the drawing camera's
  Quaternion rotation;          // otherwise right and up are this rotation's x and y axes
  int layer = 0;                // the object layer, for camera culling masks
  int sortingOrder = 0;
};

/// The world overlays to draw this frame; their owner refills the list in its Subsystem::Render().
class WorldOverlays {
 public:
  static void Register(const std::vector<WorldOverlay>* list);
  static void Unregister(const std::vector<WorldOverlay>* list);
  static const std::vector<const std::vector<WorldOverlay>*>& Lists();
};
