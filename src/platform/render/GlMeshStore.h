#pragma once
// GPU copies of meshes, uploaded again when a mesh's version changes and dropped once nobody holds it.
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/GlVertexBuffers.h"
#include "platform/render/Mesh.h"

struct GpuMesh {
  std::weak_ptr<Mesh> owner;
  std::uint64_t version = 0;
  GlVertexBuffers buffers;
  GLsizei count = 0;
  bool valid = false;
};

/// One drawn copy of a mesh: its model matrix and the matrix that turns its normals, column by column.
struct MeshInstance {
  float model[16];
  float normal[9];
};

class GlMeshStore {
 public:
  GlMeshStore();
  ~GlMeshStore();
  GlMeshStore(const GlMeshStore&) = delete;
  GlMeshStore& operator=(const GlMeshStore&) = delete;

  /// Fills the instance buffer every mesh draws its copies from.
  void UploadInstances(const std::vector<MeshInstance>& instances);
  /// The mesh on the GPU; a mesh whose triangles reach past its vertices is logged once and not drawn.
  const GpuMesh& Get(const std::shared_ptr<Mesh>& mesh);
  void Sweep();

 private:
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  GLuint instances_ = 0;
};
