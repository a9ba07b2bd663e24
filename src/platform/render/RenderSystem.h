#pragma once
// Drawing, once per frame at frame step 7: every live camera by depth, then the overlay lists (UI and
// other screen layers) on top, then the frame goes to the window. Register it last, so that the other
// subsystems have filled their overlays by the time it draws.
//
// With `window` off (headless) nothing is opened or drawn: cameras, renderers, particles and bolts still
// keep and advance their state, and screen conversions use Screen's size.
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Subsystem.h"
#include "platform/render/GlBackend.h"
#include "platform/render/Image.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Window.h"

struct RenderSettings {
  bool window = false;
  std::string title = "Brimvault";
  int width = 1280;
  int height = 720;
  bool vsync = true;
};

class RenderSystem : public Subsystem {
 public:
  /// Opens the window when asked; throws WindowError when it cannot (no display, no OpenGL 3.3).
  explicit RenderSystem(const RenderSettings& settings = {});
  ~RenderSystem() override;

  bool hasWindow() const { return window_ != nullptr; }
  Window* window() const { return window_.get(); }
  /// Frames drawn so far (0 headless).
  long long framesDrawn() const { return frames_; }

  void Render() override;

  /// Writes the last drawn frame as a PNG. False (and an error in the log) headless, before the first
  /// frame, or when the file cannot be written.
  bool WriteScreenshot(const std::string& path);
  /// The last drawn frame, rows from the top (nullopt headless or before the first frame).
  std::optional<Image> ReadFrame();
  /// What a camera last drew into the texture (nullopt headless or before it has been drawn into).
  std::optional<Image> ReadRenderTexture(const RenderTexture& texture);
  /// Counts of the last frame's draw calls (zeros headless).
  RenderStats lastFrameStats() const { return backend_ ? backend_->stats() : RenderStats{}; }

  /// The saturation the screen cameras' picture gets this frame: the lowest among the live
  /// SaturationEffects on live cameras that draw to the screen, 1 when there are none.
  static float ScreenSaturation();

 private:
  std::unique_ptr<Window> window_;
  std::unique_ptr<GlBackend> backend_;
  long long frames_ = 0;
};
