#pragma once
// One vertex array with its vertex and index buffers, set up from a table of attributes: every vertex
// layout the backend draws (meshes, batches) is described this way and uploaded through Upload.
#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

struct VertexAttribute {
  GLuint location;
  GLint components;
  GLenum type;  // GL_FLOAT, or GL_UNSIGNED_BYTE for packed colours (read as 0..1)
  std::size_t offset;
};

class GlVertexBuffers {
 public:
  GlVertexBuffers() = default;
  GlVertexBuffers(const GlVertexBuffers&) = delete;
  GlVertexBuffers& operator=(const GlVertexBuffers&) = delete;
  GlVertexBuffers(GlVertexBuffers&& o) noexcept { *this = std::move(o); }
  GlVertexBuffers& operator=(GlVertexBuffers&& o) noexcept;
  ~GlVertexBuffers() { Release(); }

  /// Creates the buffers for vertices of `stride` bytes laid out as `attributes`.
  void Create(std::size_t stride, std::initializer_list<VertexAttribute> attributes);
  /// Adds attributes read once per instance from `instances` (records of `stride` bytes).
  void AddInstanceAttributes(GLuint instances, std::size_t stride, std::initializer_list<VertexAttribute> attributes);
  /// Replaces the contents. `usage`: GL_STATIC_DRAW for meshes, GL_STREAM_DRAW for per-frame batches.
  void Upload(const void* vertices, std::size_t vertexBytes, const std::vector<std::uint32_t>& indices, GLenum usage);
  void Bind() const { glBindVertexArray(vao_); }
  void Release();

 private:
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
};
