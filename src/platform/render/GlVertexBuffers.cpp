/*
 * Owns one GL vertex array and two buffers, and rebuilds them whenever Create runs. Create comes
 * first, because AddInstanceAttributes and Upload work on the vertex array it made. Attribute
 * pointers are recorded there once, so Upload replaces buffer contents without describing the
 * layout again.
 */
#include "platform/render/GlVertexBuffers.h"

#include <utility>

GlVertexBuffers& GlVertexBuffers::operator=(GlVertexBuffers&& o) noexcept {
  if (this != &o) {
    // Frees the names already held before they are overwritten; the zeros left in `o` keep its
    // destructor from deleting the moved buffers.
    Release();
    vao_ = std::exchange(o.vao_, 0);
    vbo_ = std::exchange(o.vbo_, 0);
    ibo_ = std::exchange(o.ibo_, 0);
  }
  return *this;
}

namespace {
void Describe(std::size_t stride, std::initializer_list<VertexAttribute> attributes, GLuint divisor) {
  for (const VertexAttribute& a : attributes) {
    glEnableVertexAttribArray(a.location);
    glVertexAttribPointer(a.location, a.components, a.type, a.type == GL_UNSIGNED_BYTE ? GL_TRUE : GL_FALSE,
                          static_cast<GLsizei>(stride), reinterpret_cast<void*>(a.offset));
    glVertexAttribDivisor(a.location, divisor);
  }
}
}  // namespace

void GlVertexBuffers::Create(std::size_t stride, std::initializer_list<VertexAttribute> attributes) {
  Release();
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  Describe(stride, attributes, 0);
  glBindVertexArray(0);
}

void GlVertexBuffers::AddInstanceAttributes(GLuint instances, std::size_t stride,
                                            std::initializer_list<VertexAttribute> attributes) {
  glBindVertexArray(vao_);
  // The pointers capture this buffer. Its name isn't stored and Release() doesn't delete it, so
  // the caller keeps ownership.
  glBindBuffer(GL_ARRAY_BUFFER, instances);
  Describe(stride, attributes, 1);
  glBindVertexArray(0);
}

void GlVertexBuffers::Upload(const void* vertices, std::size_t vertexBytes, const std::vector<std::uint32_t>& indices,
                             GLenum usage) {
  // Bound first because the index buffer binding belongs to the vertex array; otherwise another
  // array's binding would change. It stays bound on return.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), vertices, usage);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               usage);
}

void GlVertexBuffers::Release() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
  vao_ = vbo_ = ibo_ = 0;
}
