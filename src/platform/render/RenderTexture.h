#pragma once
// A picture a camera draws into (the minimap). The UI and materials show it through image(): the window
// backend puts the camera's latest picture in that stand-in's place; headless it stays transparent.
#include <memory>

#include "platform/render/Image.h"

class RenderTexture {
 public:
  RenderTexture(int width, int height);
  ~RenderTexture();
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  const std::shared_ptr<const Image>& image() const { return image_; }

  /// The render texture whose stand-in picture this is, if any.
  static RenderTexture* FindByImage(const Image* image);

 private:
  int width_, height_;
  std::shared_ptr<const Image> image_;
};
