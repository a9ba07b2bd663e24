/*
 * Owns the window and the GL backend and runs one frame through them: the current window size, the
 * camera pictures, the overlays on top, then the swap. Both pointers are set together or stay null
 * together, so the null backend check in each drawing or reading method is what makes headless
 * mode work. The frame counter rises only after a full frame, and reading the screen back depends
 * on it.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/OverlayDrawList.h"
#include "platform/render/PngFile.h"
#include "platform/render/Renderer.h"
#include "platform/render/SaturationEffect.h"

RenderSystem::RenderSystem(const RenderSettings& settings) {
  if (!settings.window) return;
  window_ = Window::Open(settings.title, settings.width, settings.height, settings.vsync);
  backend_ = std::make_unique<GlBackend>();
}

RenderSystem::~RenderSystem() {
  backend_.reset();  // GL objects go while the context still exists
  window_.reset();
}

float RenderSystem::ScreenSaturation() {
  // Starting at 1 leaves the picture unchanged without effects; live effects of 0.7 and 0.4 give
  // 0.4.
  float s = 1;
  for (Camera* cam : Camera::allCameras()) {
    if (cam->targetTexture) continue;
    for (SaturationEffect* e : cam->gameObject().GetComponents<SaturationEffect>()) {
      if (e->isActiveAndEnabled()) s = std::min(s, std::clamp(e->saturation, 0.0f, 1.0f));
    }
  }
  return s;
}

void RenderSystem::Render() {
  if (!backend_) return;
  // The size must be refreshed before BeginFrame, which is handed the window's width and height.
  window_->RefreshSize();
  backend_->BeginFrame(window_->width(), window_->height());
  backend_->DrawCameras(Camera::allCameras(), Renderer::Live(), ScreenSaturation());
  backend_->DrawOverlays(OverlayLayers::Lists());
  backend_->Present();
  window_->Swap();
  backend_->EndFrame();
  ++frames_;
}

std::optional<Image> RenderSystem::ReadFrame() {
  if (!backend_ || frames_ == 0) return std::nullopt;
  return backend_->ReadFrame();
}

std::optional<Image> RenderSystem::ReadRenderTexture(const RenderTexture& texture) {
  if (!backend_) return std::nullopt;
  return backend_->ReadRenderTexture(texture);
}

bool RenderSystem::WriteScreenshot(const std::string& path) {
  if (!backend_) {
    Log::Error("Screenshot '{}' not written: there is no window (headless)", path);
    return false;
  }
  if (frames_ == 0) {
    Log::Error("Screenshot '{}' not written: no frame has been drawn yet", path);
    return false;
  }
  std::string error;
  if (!WritePng(path, backend_->ReadFrame(), &error)) {
    Log::Error("Screenshot '{}' not written: {}", path, error);
    return false;
  }
  Log::Info("Screenshot written to '{}'", path);
  return true;
}
