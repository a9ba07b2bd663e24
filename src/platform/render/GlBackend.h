#pragma once
// The OpenGL side of the window backend: shaders, textures (small pictures share atlas pages so that
// sprites batch), meshes on the GPU, render targets, the saturation pass and reading pixels back.
// Needs a current GL 3.3 context (Window).
#include <memory>
#include <optional>
#include <vector>

#include "platform/render/Image.h"

class Camera;
class Renderer;
class OverlayDrawList;
class RenderTexture;

struct RenderStats {
  int drawCalls = 0;
  int meshes = 0;
  int batches = 0;  // draws of sprites, lines, particles and bolts
  int quads = 0;
  int overlayDraws = 0;
};

class GlBackend {
 public:
  GlBackend();
  ~GlBackend();
  GlBackend(const GlBackend&) = delete;
  GlBackend& operator=(const GlBackend&) = delete;

  /// Starts a frame of this size: sizes the frame buffer and clears it to black.
  void BeginFrame(int width, int height);
  /// Draws the cameras in order (each into its target texture or the frame); the screen cameras' picture
  /// is desaturated to `saturation` (1: untouched).
  void DrawCameras(const std::vector<Camera*>& cameras, const std::vector<Renderer*>& live, float saturation);
  void DrawOverlays(const std::vector<const OverlayDrawList*>& lists);
  /// Copies the frame to the window's back buffer (the caller swaps).
  void Present();
  /// Drops GPU copies of pictures and meshes nobody holds any more.
  void EndFrame();

  /// The last frame, RGBA rows from the top, opaque.
  Image ReadFrame();
  /// What the last camera drew into the texture (nullopt when none has yet).
  std::optional<Image> ReadRenderTexture(const RenderTexture& texture);
  const RenderStats& stats() const { return stats_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  RenderStats stats_;
};
