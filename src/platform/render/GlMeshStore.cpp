/*
 * Keeps one interleaved vertex copy per mesh on the GPU, found by the mesh's address. Get creates
 * the entry and calls Upload when the stored version differs from the mesh's. Per-copy matrices
 * come from a single instance buffer shared by every entry, which UploadInstances refills. Sweep
 * removes entries whose mesh has died.
 */
#include "platform/render/GlMeshStore.h"

#include <algorithm>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/SceneGeometry.h"

namespace {
struct MeshVertex {
  float position[3];
  float normal[3];
  float uv[2];
  std::uint32_t color;
};

void Upload(const Mesh& mesh, GpuMesh& g) {
  // Recorded before the check, so a bad mesh is neither checked nor logged again until its version
  // changes.
  g.version = mesh.version();
  const auto& v = mesh.vertices();
  const auto& t = mesh.triangles();
  const std::size_t n = v.size();
  g.valid = std::all_of(t.begin(), t.end(), [n](int i) { return i >= 0 && static_cast<std::size_t>(i) < n; });
  if (!g.valid) {
    Log::Error("Mesh '{}': its triangles reach past its {} vertices; it is not drawn", mesh.name, n);
    g.count = 0;
    return;
  }
  // An array counts only when it has one entry per vertex; otherwise the defaults apply: normal
  // up, uv 0,0 and opaque white.
  const bool normals = mesh.normals().size() == n, uv = mesh.uv().size() == n, colors = mesh.colors().size() == n;
  std::vector<MeshVertex> data(n);
  for (std::size_t i = 0; i < n; ++i) {
    MeshVertex& d = data[i];
    const Vector3 nn = normals ? mesh.normals()[i] : Vector3::up();
    d = {{v[i].x, v[i].y, v[i].z},
         {nn.x, nn.y, nn.z},
         {uv ? mesh.uv()[i].x : 0, uv ? mesh.uv()[i].y : 0},
         colors ? PackColor(mesh.colors()[i]) : 0xffffffffu};
  }
  const std::vector<std::uint32_t> indices(t.begin(), t.end());
  g.buffers.Upload(data.data(), data.size() * sizeof(MeshVertex), indices, GL_STATIC_DRAW);
  glBindVertexArray(0);
  g.count = static_cast<GLsizei>(indices.size());
}
}  // namespace

GlMeshStore::GlMeshStore() { glGenBuffers(1, &instances_); }

GlMeshStore::~GlMeshStore() {
  // The entries' attributes read from the instance buffer, so they go before it does.
  meshes_.clear();
  glDeleteBuffers(1, &instances_);
}

void GlMeshStore::UploadInstances(const std::vector<MeshInstance>& instances) {
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  // Replaces the whole store under the same buffer name, so attributes already set up stay valid.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)), instances.data(),
               GL_STREAM_DRAW);
}

const GpuMesh& GlMeshStore::Get(const std::shared_ptr<Mesh>& mesh) {
  auto it = meshes_.find(mesh.get());
  // A new mesh can be allocated at a dead one's address; the owner check keeps it from inheriting
  // the old copy.
  if (it != meshes_.end() && it->second.owner.lock() != mesh) {
    meshes_.erase(it);
    it = meshes_.end();
  }
  if (it == meshes_.end()) {
    GpuMesh g;
    g.owner = mesh;
    g.buffers.Create(sizeof(MeshVertex), {{0, 3, GL_FLOAT, offsetof(MeshVertex, position)},
                                          {1, 3, GL_FLOAT, offsetof(MeshVertex, normal)},
                                          {2, 2, GL_FLOAT, offsetof(MeshVertex, uv)},
                                          {3, 4, GL_UNSIGNED_BYTE, offsetof(MeshVertex, color)}});
    // Locations 4-7: the model matrix's columns; 8-10: the normal matrix's.
    constexpr std::size_t m = offsetof(MeshInstance, model), n = offsetof(MeshInstance, normal);
    // A model column is 4 floats, hence steps of 16 bytes; a normal column is 3, hence 12. The
    // normals start at byte 64 of a 100-byte instance.
    g.buffers.AddInstanceAttributes(instances_, sizeof(MeshInstance),
                                    {{4, 4, GL_FLOAT, m}, {5, 4, GL_FLOAT, m + 16}, {6, 4, GL_FLOAT, m + 32},
                                     {7, 4, GL_FLOAT, m + 48}, {8, 3, GL_FLOAT, n}, {9, 3, GL_FLOAT, n + 12},
                                     {10, 3, GL_FLOAT, n + 24}});
    it = meshes_.emplace(mesh.get(), std::move(g)).first;
  }
  GpuMesh& g = it->second;
  if (g.version != mesh->version()) Upload(*mesh, g);
  return g;
}

void GlMeshStore::Sweep() {
  std::erase_if(meshes_, [](const auto& e) { return e.second.owner.expired(); });
}
