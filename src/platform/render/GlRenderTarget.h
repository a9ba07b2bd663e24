#pragma once
// A frame buffer with a colour texture and a depth-stencil buffer: the frame, the saturation pass's
// scene, and the render textures cameras draw into.
#include <epoxy/gl.h>

#include "platform/render/Image.h"

struct GlRenderTarget {
  GLuint fbo = 0, color = 0, depth = 0;
  int width = 0, height = 0;

  /// (Re)creates the buffers when the size changes; a new target starts cleared.
  void Ensure(int w, int h);
  void Release();
  /// The pixels, rows from the top; `opaque` sets every alpha to 255.
  Image Read(bool opaque) const;
};
