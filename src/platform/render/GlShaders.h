#pragma once
// The backend's three programs and where their uniforms are: lit meshes, batches (sprites, lines,
// particles, bolts and the overlays), and the full-screen saturation pass.
#include <epoxy/gl.h>

struct MeshProgram {
  GLuint id = 0;
  GLint viewProjection = -1, texST = -1, color = -1, useTexture = -1, lit = -1, cutoff = -1, light = -1,
        lightColor = -1, ambient = -1, brightness = -1, texture = -1;
};

struct BatchProgram {
  GLuint id = 0;
  GLint viewProjection = -1, texture = -1;
};

struct PostProgram {
  GLuint id = 0;
  GLint scene = -1, saturation = -1;
};

struct GlPrograms {
  MeshProgram mesh;
  BatchProgram batch;
  PostProgram post;

  /// Compiles and links all three; throws WindowError with the driver's message when one fails.
  void Build();
  void Release();
};
