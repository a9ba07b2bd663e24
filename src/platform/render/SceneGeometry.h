#pragma once
// What one camera sees, gathered on the CPU without touching OpenGL: opaque meshes front to back, then
// the blended things (sprites, lines, particles, bolts, see-through meshes) in drawing order, their quads
// and bands already in world space and packed into runs that share a picture.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Image.h"
#include "platform/render/Material.h"
#include "platform/render/Matrix4x4.h"
#include "platform/render/Mesh.h"

class Camera;
class Renderer;

struct BatchVertex {
  Vector3 position;
  Vector2 uv;  // 0..1 of the run's picture, v from the bottom
  std::uint32_t color;
};

/// Colour as four bytes r, g, b, a in memory order.
std::uint32_t PackColor(const Color& c);

struct BatchRun {
  std::shared_ptr<const Image> image;  // nullptr: plain colour
  bool additive = false;
  std::uint32_t firstVertex = 0, vertexCount = 0;
  std::uint32_t firstIndex = 0, indexCount = 0;
};

struct MeshDraw {
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;  // nullptr: plain white
  Matrix4x4 model;
  float distance = 0;
  float brightness = 1;
};

struct BlendedItem {
  bool isMesh = false;
  std::size_t index = 0;  // into blendedMeshes or runs
};

struct CameraFrame {
  std::vector<MeshDraw> opaque;
  std::vector<MeshDraw> blendedMeshes;
  std::vector<BatchVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<BatchRun> runs;
  std::vector<BlendedItem> blended;  // in drawing order
  int quadCount = 0;

  void Clear();
};

/// Fills `out` with what `camera` sees of the live renderers.
void CollectCameraFrame(const Camera& camera, const std::vector<Renderer*>& live, CameraFrame& out);

/// The soft round dot particles show when their material has no texture.
const std::shared_ptr<const Image>& DefaultParticleImage();
/// The soft dark round blob a BlobShadow lays on the floor.
const std::shared_ptr<const Image>& ShadowBlobImage();
