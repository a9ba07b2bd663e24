#pragma once
// The root of a UI tree. A root canvas covers the screen: its rectangle is the screen size divided by
// the scale factor, and its scale is that factor, so its children are laid out in reference units while
// world units stay screen pixels. Canvases draw and take pointers by sort order (higher on top); equal
// orders keep the order in which they were enabled. A nested canvas belongs to its parent's tree unless
// it overrides the sorting.
#include <cstdint>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/ui/UiBehaviour.h"

class Canvas : public UiBehaviour {
 public:
  /// ScreenSpaceOverlay: covers the screen, drawn over the scene. WorldSpace: a root canvas placed and
  /// scaled in the scene like any object (life bars, damage numbers, markers over objects), laid out in
  /// its world x-y plane at its position and drawn with the scene, with depth, either facing the drawing
  /// camera or turned by `worldRotation`. Its world rotation is kept at none: the drawing turns it.
  enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  /// WorldSpace: square to the camera (a billboard); otherwise turned by `worldRotation` (Euler degrees;
  /// [90, 0, 0] lies flat, readable from above).
  bool faceCamera = true;
  Vector3 worldRotation;
  int sortingOrder = 0;
  /// For a nested canvas: draw as its own layer at `sortingOrder` instead of inside the parent's tree.
  bool overrideSorting = false;

  ~Canvas() override;
  static void Describe(Fields<Canvas>& f);
  unsigned roles() const override { return kCanvas; }
  void OnEnable() override;
  void OnDisable() override;

  /// No canvas above it in the hierarchy.
  bool isRootCanvas() const;
  /// Draws as its own layer: a root canvas, or a nested one that overrides the sorting.
  bool isLayer() const { return isRootCanvas() || overrideSorting; }
  /// The scale factor of the root canvas this one belongs to (from its CanvasScaler; 1 without one).
  float scaleFactor() const;
  /// Sizes and places a root canvas over a screen of the given size.
  void FitToScreen(int width, int height);
  /// A root canvas placed in the world.
  bool isWorldSpace() const;
  /// For a world canvas: where its layout plane lies and how it is turned when drawn by `camera`
  /// (nullptr: the main camera). False when it faces the camera and there is none.
  bool WorldPlane(const class Camera* camera, Vector3& origin, Vector3& right, Vector3& up) const;
  /// For a world canvas: the point of its layout plane a screen point shows through the main camera.
  /// False when there is no camera or the point's ray misses the plane.
  bool ScreenToPlanePoint(Vector2 screenPoint, Vector2& planePoint) const;

  /// Enabled canvases, in the order they were enabled.
  static const std::vector<Canvas*>& enabledCanvases();
  std::uint64_t enableOrder() const { return enableOrder_; }

 private:
  std::uint64_t enableOrder_ = 0;
};

/// Sets the scale factor of the root canvas on the same object from the screen size.
class CanvasScaler : public UiBehaviour {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  /// ConstantPixelSize: the factor itself.
  float scaleFactor = 1;
  /// ScaleWithScreenSize: the layout size the UI was made for, and how much the height (1) rather than
  /// the width (0) decides the factor; in between, the two are blended in log space.
  Vector2 referenceResolution{800, 600};
  float matchWidthOrHeight = 0;

  static void Describe(Fields<CanvasScaler>& f);
  unsigned roles() const override { return 0; }
  float ComputeScale(int screenWidth, int screenHeight) const;
};

ENUM_NAMES(Canvas::RenderMode, {Canvas::RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
           {Canvas::RenderMode::WorldSpace, "WorldSpace"});
ENUM_NAMES(CanvasScaler::ScaleMode, {CanvasScaler::ScaleMode::ConstantPixelSize, "ConstantPixelSize"},
           {CanvasScaler::ScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"});
