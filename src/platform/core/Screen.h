#pragma once
// The size of the drawing surface in pixels: the window's, or 1280x720 when headless.

class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  /// Written by the window backend when the window opens or is resized.
  static void SetSize(int w, int h) {
    width_ = w;
    height_ = h;
  }

 private:
  static inline int width_ = 1280;
  static inline int height_ = 720;
};
