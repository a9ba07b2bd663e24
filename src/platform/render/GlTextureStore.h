#pragma once
// GPU copies of pictures: large ones (and every mesh texture) on a texture of their own, small ones on
// atlas pages so that sprites batch, render textures as frame buffers. Copies follow each picture's
// version and are dropped once nobody holds the picture.
#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/AtlasPacker.h"
#include "platform/render/GlRenderTarget.h"
#include "platform/render/Image.h"

class RenderTexture;

/// A texture and the part of it (0..1, v from the bottom) that holds the picture.
struct TexRef {
  GLuint texture = 0;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

class GlTextureStore {
 public:
  GlTextureStore() = default;
  GlTextureStore(const GlTextureStore&) = delete;
  GlTextureStore& operator=(const GlTextureStore&) = delete;
  ~GlTextureStore();

  /// A picture on its own texture (meshes: repeat, offsets and scales need the whole 0..1 range).
  TexRef Standalone(const std::shared_ptr<const Image>& img);
  /// A picture for batched drawing: small ones on an atlas page, plain colour as the page's white block.
  /// `pageHint` picks which page's white block a plain colour uses, so that it joins the batch before it.
  TexRef ForBatch(const std::shared_ptr<const Image>& img, GLuint pageHint);

  GlRenderTarget& TargetFor(const RenderTexture& rt);
  bool HasTarget(const RenderTexture& rt) const;

  /// At the start of a frame: when the atlas ran out of room, start it afresh (pictures return on use).
  void BeginFrame();
  /// Drops copies of pictures and render textures nobody holds any more.
  void Sweep();

 private:
  struct Standing {
    std::weak_ptr<const Image> owner;
    GLuint texture = 0;
    std::uint64_t version = 0;
  };
  struct Slot {
    std::weak_ptr<const Image> owner;
    AtlasSlot at;
    int width = 0, height = 0;
    std::uint64_t version = 0;
  };
  struct Drawn {
    std::weak_ptr<const Image> owner;
    const RenderTexture* texture;
    GlRenderTarget target;
  };

  TexRef White(GLuint pageHint);
  void AddPagesUpTo(int count);

  AtlasPacker packer_;
  std::vector<GLuint> pages_;
  std::unordered_map<const Image*, Standing> standalone_;
  std::unordered_map<const Image*, Slot> atlased_;
  std::unordered_map<const Image*, Drawn> targets_;
  bool full_ = false;
};
