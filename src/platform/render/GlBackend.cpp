#include "platform/render/GlBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/OverlayDrawList.h"
#include "platform/render/Renderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SceneGeometry.h"
#include "platform/render/Window.h"

namespace {

// ---------------------------------------------------------------------------------------------------------
// Shaders

constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uMVP;
uniform mat3 uNormalMatrix;
uniform vec4 uTexST;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
void main() {
  gl_Position = uMVP * vec4(aPosition, 1.0);
  vNormal = uNormalMatrix * aNormal;
  vUV = aUV * uTexST.xy + uTexST.zw;
  vColor = aColor;
}
)";

constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform int uUseTexture;
uniform int uLit;
uniform float uCutoff;
uniform vec3 uLightDirection;
out vec4 oColor;
void main() {
  vec4 c = uColor * vColor;
  if (uUseTexture != 0) c *= texture(uTexture, vUV);
  if (c.a < uCutoff) discard;
  if (uLit != 0) {
    float len = length(vNormal);
    float light = len > 1e-5 ? max(dot(vNormal / len, uLightDirection), 0.0) : 1.0;
    c.rgb *= 0.55 + 0.45 * light;
  }
  oColor = c;
}
)";

constexpr const char* kBatchVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUV;
out vec4 vColor;
void main() {
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
  vUV = aUV;
  vColor = aColor;
}
)";

constexpr const char* kBatchFragment = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 oColor;
void main() {
  vec4 c = texture(uTexture, vUV) * vColor;
  if (c.a <= 0.002) discard;
  oColor = c;
}
)";

constexpr const char* kPostVertex = R"(#version 330 core
out vec2 vUV;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUV = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kPostFragment = R"(#version 330 core
in vec2 vUV;
uniform sampler2D uScene;
uniform float uSaturation;
out vec4 oColor;
void main() {
  vec3 c = texture(uScene, vUV).rgb;
  float grey = dot(c, vec3(0.299, 0.587, 0.114));
  oColor = vec4(mix(vec3(grey), c, uSaturation), 1.0);
}
)";

GLuint Compile(GLenum kind, const char* source) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char text[2048] = {};
    glGetShaderInfoLog(s, sizeof text, nullptr, text);
    glDeleteShader(s);
    throw WindowError(std::string("shader does not compile: ") + text);
  }
  return s;
}

GLuint Link(const char* vertex, const char* fragment) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertex), fs = Compile(GL_FRAGMENT_SHADER, fragment);
  const GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char text[2048] = {};
    glGetProgramInfoLog(p, sizeof text, nullptr, text);
    glDeleteProgram(p);
    throw WindowError(std::string("shaders do not link: ") + text);
  }
  return p;
}

// ---------------------------------------------------------------------------------------------------------
// Render targets

struct Target {
  GLuint fbo = 0, color = 0, depth = 0;
  int width = 0, height = 0;

  void Ensure(int w, int h) {
    if (fbo && w == width && h == height) return;
    Release();
    width = w;
    height = h;
    glGenTextures(1, &color);
    glBindTexture(GL_TEXTURE_2D, color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      Log::Error("Drawing: a {}x{} render target is incomplete", w, h);
    }
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }
  void Release() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (color) glDeleteTextures(1, &color);
    if (depth) glDeleteRenderbuffers(1, &depth);
    fbo = color = depth = 0;
  }
};

Image ReadTarget(const Target& t, bool opaque) {
  Image img(t.width, t.height);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, t.fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  std::vector<std::uint8_t> rows(img.rgba.size());
  glReadPixels(0, 0, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  const std::size_t stride = static_cast<std::size_t>(t.width) * 4;
  for (int y = 0; y < t.height; ++y) {
    std::memcpy(&img.rgba[static_cast<std::size_t>(y) * stride],
                &rows[static_cast<std::size_t>(t.height - 1 - y) * stride], stride);
  }
  if (opaque) {
    for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
  }
  return img;
}

// ---------------------------------------------------------------------------------------------------------
// Pictures

/// Rows bottom-up, as OpenGL stores them, with `pad` pixels of copied edge around the picture.
std::vector<std::uint8_t> UploadRows(const Image& img, int pad) {
  const int w = img.width + 2 * pad, h = img.height + 2 * pad;
  std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    const int sy = img.height - 1 - std::clamp(y - pad, 0, img.height - 1);
    for (int x = 0; x < w; ++x) {
      const int sx = std::clamp(x - pad, 0, img.width - 1);
      std::memcpy(&out[(static_cast<std::size_t>(y) * w + x) * 4], img.At(sx, sy), 4);
    }
  }
  return out;
}

bool Usable(const Image& img) {
  return img.width > 0 && img.height > 0 &&
         img.rgba.size() >= static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height) * 4;
}

struct TexRef {
  GLuint texture = 0;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

constexpr int kAtlasSize = 2048;
constexpr int kAtlasMaxPicture = 256;
constexpr int kAtlasPad = 2;
constexpr int kAtlasMaxPages = 3;
constexpr int kWhiteBlock = 8;

class TextureStore {
 public:
  ~TextureStore() {
    for (auto& [k, t] : standalone_) glDeleteTextures(1, &t.texture);
    for (Page& p : pages_) glDeleteTextures(1, &p.texture);
    for (auto& [k, t] : targets_) t.target.Release();
  }

  /// A picture on its own texture (meshes: repeat, offsets and scales need the whole 0..1 range).
  TexRef Standalone(const std::shared_ptr<const Image>& img) {
    if (RenderTexture* rt = RenderTexture::FindByImage(img.get())) return {TargetFor(*rt).color};
    if (!Usable(*img)) return {};
    auto it = standalone_.find(img.get());
    if (it != standalone_.end() && it->second.owner.lock() != img) {
      glDeleteTextures(1, &it->second.texture);
      standalone_.erase(it);
      it = standalone_.end();
    }
    if (it == standalone_.end()) {
      Standing s;
      s.owner = img;
      glGenTextures(1, &s.texture);
      glBindTexture(GL_TEXTURE_2D, s.texture);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      s.version = 0;
      it = standalone_.emplace(img.get(), s).first;
    }
    Standing& s = it->second;
    if (s.version != img->version) {
      glBindTexture(GL_TEXTURE_2D, s.texture);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      const auto rows = UploadRows(*img, 0);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img->width, img->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
      s.version = img->version;
    }
    return {s.texture};
  }

  /// A picture for batched drawing: small ones on an atlas page, plain colour as the page's white block.
  /// `pageHint` picks which page's white block a plain colour uses, so that it joins the batch before it.
  TexRef ForBatch(const std::shared_ptr<const Image>& img, GLuint pageHint) {
    if (!img || !Usable(*img)) return White(pageHint);
    if (RenderTexture* rt = RenderTexture::FindByImage(img.get())) return {TargetFor(*rt).color};
    if (img->width > kAtlasMaxPicture || img->height > kAtlasMaxPicture) return Standalone(img);
    auto it = atlased_.find(img.get());
    if (it != atlased_.end() && (it->second.owner.lock() != img ||
                                 it->second.width != img->width || it->second.height != img->height)) {
      atlased_.erase(it);
      it = atlased_.end();
    }
    if (it == atlased_.end()) {
      Slot slot;
      if (!Allocate(img->width + 2 * kAtlasPad, img->height + 2 * kAtlasPad, slot)) {
        full_ = true;  // no room: its own texture this frame, a fresh atlas next frame
        return Standalone(img);
      }
      slot.owner = img;
      slot.width = img->width;
      slot.height = img->height;
      slot.version = 0;
      it = atlased_.emplace(img.get(), slot).first;
    }
    Slot& s = it->second;
    const Page& page = pages_[static_cast<std::size_t>(s.page)];
    if (s.version != img->version) {
      glBindTexture(GL_TEXTURE_2D, page.texture);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      const auto rows = UploadRows(*img, kAtlasPad);
      glTexSubImage2D(GL_TEXTURE_2D, 0, s.x, s.y, img->width + 2 * kAtlasPad, img->height + 2 * kAtlasPad, GL_RGBA,
                      GL_UNSIGNED_BYTE, rows.data());
      s.version = img->version;
    }
    const float inv = 1.0f / kAtlasSize;
    return {page.texture, (s.x + kAtlasPad) * inv, (s.y + kAtlasPad) * inv, (s.x + kAtlasPad + s.width) * inv,
            (s.y + kAtlasPad + s.height) * inv};
  }

  Target& TargetFor(const RenderTexture& rt) {
    auto it = targets_.find(rt.image().get());
    if (it == targets_.end()) {
      it = targets_.emplace(rt.image().get(), Drawn{std::weak_ptr<const Image>(rt.image()), &rt, {}}).first;
    }
    it->second.target.Ensure(rt.width(), rt.height());
    return it->second.target;
  }
  bool HasTarget(const RenderTexture& rt) const { return targets_.count(rt.image().get()) > 0; }

  /// At the start of a frame: when the atlas ran out of room, start it afresh (pictures return on use).
  void BeginFrame() {
    if (!full_) return;
    full_ = false;
    atlased_.clear();
    for (Page& p : pages_) {
      p.shelves.clear();
      p.nextY = kWhiteBlock + kAtlasPad;
    }
  }

  void Sweep() {
    for (auto it = standalone_.begin(); it != standalone_.end();) {
      if (it->second.owner.expired()) {
        glDeleteTextures(1, &it->second.texture);
        it = standalone_.erase(it);
      } else {
        ++it;
      }
    }
    std::erase_if(atlased_, [](const auto& e) { return e.second.owner.expired(); });
    for (auto it = targets_.begin(); it != targets_.end();) {
      if (it->second.owner.expired() || RenderTexture::FindByImage(it->first) != it->second.texture) {
        it->second.target.Release();
        it = targets_.erase(it);
      } else {
        ++it;
      }
    }
  }

 private:
  struct Standing {
    std::weak_ptr<const Image> owner;
    GLuint texture = 0;
    std::uint64_t version = 0;
  };
  struct Slot {
    std::weak_ptr<const Image> owner;
    int page = 0, x = 0, y = 0, width = 0, height = 0;
    std::uint64_t version = 0;
  };
  struct Shelf {
    int y, height, x;
  };
  struct Page {
    GLuint texture = 0;
    std::vector<Shelf> shelves;
    int nextY = 0;
  };
  struct Drawn {
    std::weak_ptr<const Image> owner;
    const RenderTexture* texture;
    Target target;
  };

  TexRef White(GLuint pageHint) {
    if (pages_.empty()) AddPage();
    for (const Page& p : pages_) {
      if (p.texture == pageHint) return WhiteOf(p);
    }
    return WhiteOf(pages_[0]);
  }
  static TexRef WhiteOf(const Page& p) {
    const float c = (kWhiteBlock * 0.5f) / kAtlasSize;
    return {p.texture, c, c, c, c};
  }

  void AddPage() {
    Page p;
    glGenTextures(1, &p.texture);
    glBindTexture(GL_TEXTURE_2D, p.texture);
    std::vector<std::uint8_t> clear(static_cast<std::size_t>(kAtlasSize) * kAtlasSize * 4, 0);
    for (int y = 0; y < kWhiteBlock; ++y) {
      std::memset(&clear[static_cast<std::size_t>(y) * kAtlasSize * 4], 255, kWhiteBlock * 4);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kAtlasSize, kAtlasSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    p.nextY = kWhiteBlock + kAtlasPad;
    pages_.push_back(std::move(p));
  }

  bool Allocate(int w, int h, Slot& out) {
    if (pages_.empty()) AddPage();
    for (std::size_t i = 0;; ++i) {
      if (i == pages_.size()) {
        if (static_cast<int>(pages_.size()) >= kAtlasMaxPages) return false;
        AddPage();
      }
      Page& p = pages_[i];
      for (Shelf& s : p.shelves) {
        if (h <= s.height && h * 3 >= s.height * 2 && s.x + w <= kAtlasSize) {
          out.page = static_cast<int>(i);
          out.x = s.x;
          out.y = s.y;
          s.x += w;
          return true;
        }
      }
      if (p.nextY + h <= kAtlasSize && w <= kAtlasSize) {
        p.shelves.push_back({p.nextY, h, w});
        out.page = static_cast<int>(i);
        out.x = 0;
        out.y = p.nextY;
        p.nextY += h;
        return true;
      }
    }
  }

  std::unordered_map<const Image*, Standing> standalone_;
  std::unordered_map<const Image*, Slot> atlased_;
  std::unordered_map<const Image*, Drawn> targets_;
  std::vector<Page> pages_;
  bool full_ = false;
};

// ---------------------------------------------------------------------------------------------------------
// Meshes

struct MeshVertex {
  float position[3];
  float normal[3];
  float uv[2];
  std::uint32_t color;
};

struct GpuMesh {
  std::weak_ptr<Mesh> owner;
  std::uint64_t version = 0;
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei count = 0;
  bool valid = false;
};

class MeshStore {
 public:
  ~MeshStore() {
    for (auto& [k, m] : meshes_) Release(m);
  }

  const GpuMesh& Get(const std::shared_ptr<Mesh>& mesh) {
    auto it = meshes_.find(mesh.get());
    if (it != meshes_.end() && it->second.owner.lock() != mesh) {
      Release(it->second);
      meshes_.erase(it);
      it = meshes_.end();
    }
    if (it == meshes_.end()) {
      GpuMesh g;
      g.owner = mesh;
      glGenVertexArrays(1, &g.vao);
      glGenBuffers(1, &g.vbo);
      glGenBuffers(1, &g.ibo);
      glBindVertexArray(g.vao);
      glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
      const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
      glEnableVertexAttribArray(0);
      glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
      glEnableVertexAttribArray(1);
      glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
      glEnableVertexAttribArray(2);
      glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
      glEnableVertexAttribArray(3);
      glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, color)));
      glBindVertexArray(0);
      it = meshes_.emplace(mesh.get(), g).first;
    }
    GpuMesh& g = it->second;
    if (g.version != mesh->version()) Upload(*mesh, g);
    return g;
  }

  void Sweep() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
      if (it->second.owner.expired()) {
        Release(it->second);
        it = meshes_.erase(it);
      } else {
        ++it;
      }
    }
  }

 private:
  static void Release(GpuMesh& g) {
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ibo);
  }

  static void Upload(const Mesh& mesh, GpuMesh& g) {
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
    const bool normals = mesh.normals().size() == n, uv = mesh.uv().size() == n, colors = mesh.colors().size() == n;
    std::vector<MeshVertex> data(n);
    for (std::size_t i = 0; i < n; ++i) {
      MeshVertex& d = data[i];
      d.position[0] = v[i].x;
      d.position[1] = v[i].y;
      d.position[2] = v[i].z;
      const Vector3 nn = normals ? mesh.normals()[i] : Vector3::up();
      d.normal[0] = nn.x;
      d.normal[1] = nn.y;
      d.normal[2] = nn.z;
      d.uv[0] = uv ? mesh.uv()[i].x : 0;
      d.uv[1] = uv ? mesh.uv()[i].y : 0;
      d.color = colors ? PackColor(mesh.colors()[i]) : 0xffffffffu;
    }
    std::vector<std::uint32_t> indices(t.begin(), t.end());
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(MeshVertex)), data.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4), indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    g.count = static_cast<GLsizei>(indices.size());
  }

  std::unordered_map<const Mesh*, GpuMesh> meshes_;
};

void SetBlend(bool additive) {
  if (additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------

struct GlBackend::Impl {
  GLuint meshProgram = 0, batchProgram = 0, postProgram = 0;
  struct {
    GLint mvp, normalMatrix, texST, color, useTexture, lit, cutoff, light, texture;
  } mu{};
  GLint batchViewProjection = -1, batchTexture = -1, postScene = -1, postSaturation = -1;
  GLuint samplerRepeat = 0, samplerClamp = 0;
  GLuint batchVao = 0, batchVbo = 0, batchIbo = 0, emptyVao = 0;
  Target frame, scene;
  TextureStore textures;
  MeshStore meshes;
  CameraFrame cameraFrame;
  std::vector<BatchVertex> overlayVertices;
  std::vector<std::uint32_t> overlayIndices;
  long long frames = 0;

  void UploadBatch(const std::vector<BatchVertex>& v, const std::vector<std::uint32_t>& i) {
    glBindVertexArray(batchVao);
    glBindBuffer(GL_ARRAY_BUFFER, batchVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(BatchVertex)), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(v.size() * sizeof(BatchVertex)), v.data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batchIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(i.size() * 4), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(i.size() * 4), i.data());
  }

  void DrawMesh(const MeshDraw& d, const Matrix4x4& viewProjection, bool blended, RenderStats& stats) {
    const GpuMesh& g = meshes.Get(d.mesh);
    if (!g.valid || g.count == 0) return;
    static const Material plain("Default");
    const Material& m = d.material ? *d.material : plain;
    glUseProgram(meshProgram);
    const Matrix4x4 mvp = viewProjection * d.model;
    glUniformMatrix4fv(mu.mvp, 1, GL_FALSE, mvp.data());
    const Matrix4x4 nm = d.model.inverse().transpose();
    const float normal3[9] = {nm(0, 0), nm(1, 0), nm(2, 0), nm(0, 1), nm(1, 1), nm(2, 1), nm(0, 2), nm(1, 2), nm(2, 2)};
    glUniformMatrix3fv(mu.normalMatrix, 1, GL_FALSE, normal3);
    glUniform4f(mu.texST, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x, m.mainTextureOffset.y);
    glUniform4f(mu.color, m.color.r, m.color.g, m.color.b, m.color.a);
    glUniform1i(mu.lit, m.lit ? 1 : 0);
    glUniform1f(mu.cutoff, blended ? 0.002f : 0.5f);
    const GLuint texture = m.mainTexture ? textures.Standalone(m.mainTexture).texture : 0;
    if (texture) {
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, texture);
      glBindSampler(0, m.wrapMode == TextureWrap::Clamp ? samplerClamp : samplerRepeat);
      glUniform1i(mu.useTexture, 1);
    } else {
      glUniform1i(mu.useTexture, 0);
    }
    if (m.doubleSided) glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);
    if (blended) SetBlend(m.blendMode == BlendMode::Additive);
    glBindVertexArray(g.vao);
    glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    ++stats.meshes;
  }

  void DrawCamera(Camera& cam, const std::vector<Renderer*>& live, const Target& target, RenderStats& stats) {
    CollectCameraFrame(cam, live, cameraFrame);
    CameraFrame& f = cameraFrame;
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    const Rect r = cam.pixelRect();
    const GLint x = static_cast<GLint>(std::lround(r.x)), y = static_cast<GLint>(std::lround(r.y));
    const GLsizei w = static_cast<GLsizei>(std::lround(r.width)), h = static_cast<GLsizei>(std::lround(r.height));
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glDepthMask(GL_TRUE);
    if (cam.clearFlags == CameraClearFlags::SolidColor) {
      const Color& c = cam.backgroundColor;
      glClearColor(c.r, c.g, c.b, c.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (cam.clearFlags == CameraClearFlags::Depth) {
      glClear(GL_DEPTH_BUFFER_BIT);
    }
    const Matrix4x4 vp = cam.projectionMatrix() * cam.worldToCameraMatrix();

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    for (const MeshDraw& d : f.opaque) DrawMesh(d, vp, false, stats);

    // Resolve every run's picture first: vertex coordinates move into the atlas before the upload.
    std::vector<GLuint> runTexture(f.runs.size(), 0);
    GLuint previous = 0;
    for (const BlendedItem& item : f.blended) {
      if (item.isMesh) continue;
      BatchRun& run = f.runs[item.index];
      const TexRef t = textures.ForBatch(run.image, previous);
      runTexture[item.index] = previous = t.texture;
      const float du = t.u1 - t.u0, dv = t.v1 - t.v0;
      for (std::uint32_t i = run.firstVertex; i < run.firstVertex + run.vertexCount; ++i) {
        Vector2& uv = f.vertices[i].uv;
        uv = {t.u0 + uv.x * du, t.v0 + uv.y * dv};
      }
    }
    if (!f.vertices.empty()) UploadBatch(f.vertices, f.indices);

    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -1);
    std::size_t i = 0;
    while (i < f.blended.size()) {
      const BlendedItem& item = f.blended[i];
      if (item.isMesh) {
        glDisable(GL_POLYGON_OFFSET_FILL);
        DrawMesh(f.blendedMeshes[item.index], vp, true, stats);
        glEnable(GL_POLYGON_OFFSET_FILL);
        ++i;
        continue;
      }
      // Neighbouring runs on the same texture with the same blending draw as one.
      const BatchRun& first = f.runs[item.index];
      const GLuint texture = runTexture[item.index];
      std::uint32_t count = first.indexCount;
      std::size_t j = i + 1;
      while (j < f.blended.size() && !f.blended[j].isMesh && runTexture[f.blended[j].index] == texture &&
             f.runs[f.blended[j].index].additive == first.additive) {
        count += f.runs[f.blended[j].index].indexCount;
        ++j;
      }
      glUseProgram(batchProgram);
      glUniformMatrix4fv(batchViewProjection, 1, GL_FALSE, vp.data());
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, texture);
      glBindSampler(0, samplerClamp);
      glDisable(GL_CULL_FACE);
      SetBlend(first.additive);
      glBindVertexArray(batchVao);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<std::uintptr_t>(first.firstIndex) * 4));
      ++stats.drawCalls;
      ++stats.batches;
      i = j;
    }
    stats.quads += f.quadCount;
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
  }
};

GlBackend::GlBackend() : impl_(std::make_unique<Impl>()) {
  Impl& g = *impl_;
  g.meshProgram = Link(kMeshVertex, kMeshFragment);
  g.batchProgram = Link(kBatchVertex, kBatchFragment);
  g.postProgram = Link(kPostVertex, kPostFragment);
  auto at = [&](const char* name) { return glGetUniformLocation(g.meshProgram, name); };
  g.mu = {at("uMVP"), at("uNormalMatrix"), at("uTexST"), at("uColor"), at("uUseTexture"),
          at("uLit"), at("uCutoff"), at("uLightDirection"), at("uTexture")};
  g.batchViewProjection = glGetUniformLocation(g.batchProgram, "uViewProjection");
  g.batchTexture = glGetUniformLocation(g.batchProgram, "uTexture");
  g.postScene = glGetUniformLocation(g.postProgram, "uScene");
  g.postSaturation = glGetUniformLocation(g.postProgram, "uSaturation");

  glUseProgram(g.meshProgram);
  glUniform1i(g.mu.texture, 0);
  // Light from above, a little from the front and right, so that walls show their sides.
  const Vector3 light = Vector3(0.3f, 1.0f, -0.45f).normalized();
  glUniform3f(g.mu.light, light.x, light.y, light.z);
  glUseProgram(g.batchProgram);
  glUniform1i(g.batchTexture, 0);
  glUseProgram(g.postProgram);
  glUniform1i(g.postScene, 0);

  for (GLuint* s : {&g.samplerRepeat, &g.samplerClamp}) {
    glGenSamplers(1, s);
    glSamplerParameteri(*s, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(*s, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLint wrap = s == &g.samplerRepeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glSamplerParameteri(*s, GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(*s, GL_TEXTURE_WRAP_T, wrap);
  }

  glGenVertexArrays(1, &g.batchVao);
  glGenBuffers(1, &g.batchVbo);
  glGenBuffers(1, &g.batchIbo);
  glBindVertexArray(g.batchVao);
  glBindBuffer(GL_ARRAY_BUFFER, g.batchVbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.batchIbo);
  const auto stride = static_cast<GLsizei>(sizeof(BatchVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BatchVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BatchVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(BatchVertex, color)));
  glGenVertexArrays(1, &g.emptyVao);
  glBindVertexArray(0);
}

GlBackend::~GlBackend() {
  Impl& g = *impl_;
  g.frame.Release();
  g.scene.Release();
  glDeleteProgram(g.meshProgram);
  glDeleteProgram(g.batchProgram);
  glDeleteProgram(g.postProgram);
  glDeleteSamplers(1, &g.samplerRepeat);
  glDeleteSamplers(1, &g.samplerClamp);
  glDeleteVertexArrays(1, &g.batchVao);
  glDeleteVertexArrays(1, &g.emptyVao);
  glDeleteBuffers(1, &g.batchVbo);
  glDeleteBuffers(1, &g.batchIbo);
}

void GlBackend::BeginFrame(int width, int height) {
  stats_ = {};
  Impl& g = *impl_;
  g.textures.BeginFrame();
  g.frame.Ensure(width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, g.frame.fbo);
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlBackend::DrawCameras(const std::vector<Camera*>& cameras, const std::vector<Renderer*>& live, float saturation) {
  Impl& g = *impl_;
  const bool grey = saturation < 0.999f;
  if (grey) {
    g.scene.Ensure(g.frame.width, g.frame.height);
    glBindFramebuffer(GL_FRAMEBUFFER, g.scene.fbo);
    glViewport(0, 0, g.scene.width, g.scene.height);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (Camera* cam : cameras) {
    const Target& target = cam->targetTexture ? g.textures.TargetFor(*cam->targetTexture) : (grey ? g.scene : g.frame);
    g.DrawCamera(*cam, live, target, stats_);
  }
  if (grey) {
    glBindFramebuffer(GL_FRAMEBUFFER, g.frame.fbo);
    glViewport(0, 0, g.frame.width, g.frame.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(g.postProgram);
    glUniform1f(g.postSaturation, std::clamp(saturation, 0.0f, 1.0f));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g.scene.color);
    glBindSampler(0, g.samplerClamp);
    glBindVertexArray(g.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
  }
}

namespace {
struct OverlayRun {
  GLuint texture;
  bool clipped;
  Rect clip;
  std::uint32_t firstIndex, indexCount;
};

Vector2 Turn(Vector2 p, Vector2 centre, float cs, float sn) {
  const Vector2 d = p - centre;
  return {centre.x + d.x * cs - d.y * sn, centre.y + d.x * sn + d.y * cs};
}
}  // namespace

void GlBackend::DrawOverlays(const std::vector<const OverlayDrawList*>& lists) {
  Impl& g = *impl_;
  auto& verts = g.overlayVertices;
  auto& idx = g.overlayIndices;
  verts.clear();
  idx.clear();
  std::vector<OverlayRun> runs;
  GLuint previous = 0;
  for (const OverlayDrawList* list : lists) {
    for (const OverlayQuad& q : list->quads()) {
      if (q.radialFill <= 0 || q.color.a <= 0 || q.screenRect.width == 0 || q.screenRect.height == 0) continue;
      const TexRef t = g.textures.ForBatch(q.image, previous);
      previous = t.texture;
      const Rect& sr = q.screenRect;
      const Vector2 centre = sr.center();
      const float rad = q.rotationDegrees * Mathf::Deg2Rad;
      const float cs = std::cos(rad), sn = std::sin(rad);
      const std::uint32_t color = PackColor(q.color);
      // A point of the rect, with its picture coordinates, turned about the centre.
      auto vertex = [&](Vector2 p) {
        const float fu = (p.x - sr.x) / sr.width, fv = (p.y - sr.y) / sr.height;
        const float u = q.uv.x + fu * q.uv.width, v = q.uv.y + fv * q.uv.height;
        const Vector2 at = Turn(p, centre, cs, sn);
        verts.push_back({{at.x, at.y, 0}, {t.u0 + u * (t.u1 - t.u0), t.v0 + v * (t.v1 - t.v0)}, color});
      };
      const std::uint32_t base = static_cast<std::uint32_t>(verts.size());
      const std::uint32_t firstIndex = static_cast<std::uint32_t>(idx.size());
      if (q.radialFill >= 1) {
        vertex({sr.x, sr.y});
        vertex({sr.x, sr.yMax()});
        vertex({sr.xMax(), sr.yMax()});
        vertex({sr.xMax(), sr.y});
        for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(base + k);
      } else {
        // A fan from the centre, clockwise from the top, through the corners it passes.
        const float hw = sr.width * 0.5f, hh = sr.height * 0.5f;
        const float end = q.radialFill * 360.0f;
        const float corner = std::atan2(hw, hh) * Mathf::Rad2Deg;
        std::vector<float> angles{0.0f};
        for (float a : {corner, 180 - corner, 180 + corner, 360 - corner}) {
          if (a < end) angles.push_back(a);
        }
        angles.push_back(end);
        vertex(centre);
        for (float a : angles) {
          const float ar = a * Mathf::Deg2Rad;
          const float dx = std::sin(ar), dy = std::cos(ar);
          const float reach = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f,
                                       std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f);
          vertex({centre.x + dx * reach, centre.y + dy * reach});
        }
        for (std::uint32_t k = 1; k + 1 < static_cast<std::uint32_t>(angles.size()) + 1; ++k) {
          for (std::uint32_t m : {0u, k, k + 1}) idx.push_back(base + m);
        }
      }
      const std::uint32_t added = static_cast<std::uint32_t>(idx.size()) - firstIndex;
      if (!runs.empty() && runs.back().texture == t.texture && runs.back().clipped == q.clipped &&
          (!q.clipped || runs.back().clip == q.clip)) {
        runs.back().indexCount += added;
      } else {
        runs.push_back({t.texture, q.clipped, q.clip, firstIndex, added});
      }
    }
  }
  if (runs.empty()) return;
  g.UploadBatch(verts, idx);
  glBindFramebuffer(GL_FRAMEBUFFER, g.frame.fbo);
  glViewport(0, 0, g.frame.width, g.frame.height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  SetBlend(false);
  glUseProgram(g.batchProgram);
  const Matrix4x4 pixels = Matrix4x4::ScreenPixels(static_cast<float>(g.frame.width), static_cast<float>(g.frame.height));
  glUniformMatrix4fv(g.batchViewProjection, 1, GL_FALSE, pixels.data());
  glActiveTexture(GL_TEXTURE0);
  glBindSampler(0, g.samplerClamp);
  glBindVertexArray(g.batchVao);
  for (const OverlayRun& r : runs) {
    if (r.clipped) {
      glEnable(GL_SCISSOR_TEST);
      const GLint x = static_cast<GLint>(std::floor(r.clip.x)), y = static_cast<GLint>(std::floor(r.clip.y));
      glScissor(x, y, std::max(0, static_cast<GLsizei>(std::ceil(r.clip.xMax())) - x),
                std::max(0, static_cast<GLsizei>(std::ceil(r.clip.yMax())) - y));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, r.texture);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(r.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::uintptr_t>(r.firstIndex) * 4));
    ++stats_.drawCalls;
    ++stats_.overlayDraws;
  }
  glDisable(GL_SCISSOR_TEST);
}

void GlBackend::Present() {
  Impl& g = *impl_;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, g.frame.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, g.frame.width, g.frame.height, 0, 0, g.frame.width, g.frame.height, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlBackend::EndFrame() {
  Impl& g = *impl_;
  if (++g.frames % 120 == 0) {
    g.textures.Sweep();
    g.meshes.Sweep();
  }
  if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
    static int reported = 0;
    if (reported++ < 5) Log::Error("Drawing: OpenGL error 0x{:x}", static_cast<unsigned>(e));
  }
}

Image GlBackend::ReadFrame() { return ReadTarget(impl_->frame, true); }

std::optional<Image> GlBackend::ReadRenderTexture(const RenderTexture& texture) {
  if (!impl_->textures.HasTarget(texture)) return std::nullopt;
  return ReadTarget(impl_->textures.TargetFor(texture), false);
}
