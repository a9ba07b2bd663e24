#pragma once
// A view of the scene. Screen points are pixels with the origin at the bottom-left and z the distance in
// front of the camera; viewport points are the same in 0..1 of the camera's picture. The conversions use
// Screen's size (or the target texture's), so they work headless too.
#include <memory>
#include <vector>

#include "platform/content/EnumNames.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector3.h"
#include "platform/render/Matrix4x4.h"
#include "platform/render/Ray.h"
#include "platform/render/RenderTexture.h"

enum class CameraClearFlags { SolidColor, Depth, Nothing };
ENUM_NAMES(CameraClearFlags, {CameraClearFlags::SolidColor, "SolidColor"}, {CameraClearFlags::Depth, "Depth"},
           {CameraClearFlags::Nothing, "Nothing"});

template <class T> class Fields;

class Camera : public Component {
 public:
  bool orthographic = false;
  /// Vertical, in degrees.
  float fieldOfView = 60;
  /// Half the height of the view in world units.
  float orthographicSize = 5;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  /// Cameras draw from the lowest depth up.
  float depth = 0;
  /// Bit per layer: renderers on a layer whose bit is clear are not drawn by this camera.
  unsigned cullingMask = ~0u;
  /// Part of the picture drawn into, in 0..1.
  Rect rect{0, 0, 1, 1};
  /// Draw into this texture rather than the screen.
  std::shared_ptr<RenderTexture> targetTexture;

  /// In content, "projection" ("Perspective" or "Orthographic") may stand for `orthographic`, and
  /// "cullingMask" may list layer names.
  static void Describe(Fields<Camera>& f);

  /// The first active and enabled camera tagged "MainCamera", or nullptr.
  static Camera* main();
  /// Active and enabled cameras, lowest depth first (ties in the order they were enabled).
  static std::vector<Camera*> allCameras();

  /// The picture this camera draws into, in pixels: a part of the screen or of the target texture.
  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  /// World to camera space: x right, y up, z forward (the camera's scale is ignored).
  Matrix4x4 worldToCameraMatrix() const;
  /// Camera space to OpenGL clip space.
  Matrix4x4 projectionMatrix() const;

  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  /// `screen.z` is the distance in front of the camera.
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  /// From the near plane through the screen point (along the view direction when orthographic).
  Ray ScreenPointToRay(const Vector3& screen) const;
  Ray ViewportPointToRay(const Vector3& viewport) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  /// Camera-space point for a viewport point at camera depth z.
  Vector3 ViewportToCamera(const Vector3& viewport) const;
};
