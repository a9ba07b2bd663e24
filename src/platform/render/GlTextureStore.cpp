/*
 * Maps pictures to GL textures by address, with a weak owner to tell when an entry is stale.
 * ForBatch sends small pictures to atlas slots, and larger ones, or those that find no room, to
 * Standalone; both send a render texture's picture to TargetFor. Pixels are uploaded only when the
 * picture's version differs from the stored one. BeginFrame restarts a full atlas and Sweep drops
 * dead entries.
 */
#include "platform/render/GlTextureStore.h"

#include <cstring>

#include "platform/render/RenderTexture.h"

namespace {
constexpr int kPage = AtlasPacker::kPageSize;
constexpr int kPad = AtlasPacker::kPad;

// Sets the filters of the bound texture. A wrap of 0 keeps GL's default, repeat, which standalone
// textures need for tiling on meshes.
void SetLinear(GLint wrap) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  if (wrap) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  }
}
}  // namespace

GlTextureStore::~GlTextureStore() {
  for (auto& [k, t] : standalone_) glDeleteTextures(1, &t.texture);
  for (GLuint p : pages_) glDeleteTextures(1, &p);
  // Render targets don't free themselves, so each is released here.
  for (auto& [k, t] : targets_) t.target.Release();
}

TexRef GlTextureStore::Standalone(const std::shared_ptr<const Image>& img) {
  // A render texture's pixels live in its target, so this comes before any upload from the
  // picture.
  if (RenderTexture* rt = RenderTexture::FindByImage(img.get())) return {TargetFor(*rt).color};
  if (!UsableImage(*img)) return {};
  auto it = standalone_.find(img.get());
  // The address may now belong to another picture, so the old texture is deleted rather than
  // reused.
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
    SetLinear(0);
    s.version = 0;
    it = standalone_.emplace(img.get(), s).first;
  }
  Standing& s = it->second;
  if (s.version != img->version) {
    glBindTexture(GL_TEXTURE_2D, s.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const auto rows = PaddedRowsBottomUp(*img, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img->width, img->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    s.version = img->version;
  }
  return {s.texture};
}

TexRef GlTextureStore::ForBatch(const std::shared_ptr<const Image>& img, GLuint pageHint) {
  if (!img || !UsableImage(*img)) return White(pageHint);
  if (RenderTexture* rt = RenderTexture::FindByImage(img.get())) return {TargetFor(*rt).color};
  if (img->width > AtlasPacker::kMaxPicture || img->height > AtlasPacker::kMaxPicture) return Standalone(img);
  auto it = atlased_.find(img.get());
  // A slot's size is fixed, so a resized picture needs a new one. The old area is not handed back;
  // it stays taken until the packer is cleared.
  if (it != atlased_.end() && (it->second.owner.lock() != img || it->second.width != img->width ||
                               it->second.height != img->height)) {
    atlased_.erase(it);
    it = atlased_.end();
  }
  if (it == atlased_.end()) {
    const auto at = packer_.Allocate(img->width + 2 * kPad, img->height + 2 * kPad);
    if (!at) {
      full_ = true;  // no room: its own texture this frame, a fresh atlas next frame
      return Standalone(img);
    }
    // The packer may have opened a new page, which must exist before pages_ is indexed below.
    AddPagesUpTo(packer_.pageCount());
    it = atlased_.emplace(img.get(), Slot{img, *at, img->width, img->height, 0}).first;
  }
  Slot& s = it->second;
  const GLuint page = pages_[static_cast<std::size_t>(s.at.page)];
  if (s.version != img->version) {
    glBindTexture(GL_TEXTURE_2D, page);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const auto rows = PaddedRowsBottomUp(*img, kPad);
    glTexSubImage2D(GL_TEXTURE_2D, 0, s.at.x, s.at.y, img->width + 2 * kPad, img->height + 2 * kPad, GL_RGBA,
                    GL_UNSIGNED_BYTE, rows.data());
    s.version = img->version;
  }
  // The returned range leaves out the padding, which is there so that linear filtering at the
  // picture's edge doesn't pick up a neighbour.
  const float inv = 1.0f / kPage;
  return {page, (s.at.x + kPad) * inv, (s.at.y + kPad) * inv, (s.at.x + kPad + s.width) * inv,
          (s.at.y + kPad + s.height) * inv};
}

// Creates or resizes the target on demand. The reference stays valid while other targets are
// added, since unordered_map doesn't move its elements, but not after Sweep erases this one.
GlRenderTarget& GlTextureStore::TargetFor(const RenderTexture& rt) {
  auto it = targets_.find(rt.image().get());
  if (it == targets_.end()) {
    it = targets_.emplace(rt.image().get(), Drawn{std::weak_ptr<const Image>(rt.image()), &rt, {}}).first;
  }
  it->second.target.Ensure(rt.width(), rt.height());
  return it->second.target;
}

bool GlTextureStore::HasTarget(const RenderTexture& rt) const { return targets_.count(rt.image().get()) > 0; }

void GlTextureStore::BeginFrame() {
  // The restart waits for a new frame because TexRefs handed out earlier in the last one still
  // point at the old slots. The page textures are kept and overwritten as pictures return.
  if (!full_) return;
  full_ = false;
  atlased_.clear();
  packer_.Clear();
}

void GlTextureStore::Sweep() {
  for (auto it = standalone_.begin(); it != standalone_.end();) {
    if (it->second.owner.expired()) {
      glDeleteTextures(1, &it->second.texture);
      it = standalone_.erase(it);
    } else {
      ++it;
    }
  }
  // Only the record goes; its page area stays taken until the atlas restarts.
  std::erase_if(atlased_, [](const auto& e) { return e.second.owner.expired(); });
  for (auto it = targets_.begin(); it != targets_.end();) {
    // The picture can outlive its render texture, so the lookup must still give the same one. The
    // stored pointer is only compared, never followed, as it may dangle.
    if (it->second.owner.expired() || RenderTexture::FindByImage(it->first) != it->second.texture) {
      it->second.target.Release();
      it = targets_.erase(it);
    } else {
      ++it;
    }
  }
}

TexRef GlTextureStore::White(GLuint pageHint) {
  if (pages_.empty()) AddPagesUpTo(1);
  // A hint that matches no page, such as 0 or a standalone texture, falls back to the first page.
  GLuint page = pages_[0];
  for (GLuint p : pages_) {
    if (p == pageHint) page = p;
  }
  // All corners share the centre of the white block, so every sample lands there, away from the
  // block's edges: 4 texels wide would give texel 2.
  const float c = (AtlasPacker::kWhiteBlock * 0.5f) / kPage;
  return {page, c, c, c, c};
}

void GlTextureStore::AddPagesUpTo(int count) {
  while (static_cast<int>(pages_.size()) < count) {
    GLuint p = 0;
    glGenTextures(1, &p);
    glBindTexture(GL_TEXTURE_2D, p);
    std::vector<std::uint8_t> clear(static_cast<std::size_t>(kPage) * kPage * 4, 0);
    for (int y = 0; y < AtlasPacker::kWhiteBlock; ++y) {
      // Every page carries its own white block in the first corner, so a plain colour can join a
      // batch on whichever page is bound; the rest starts transparent.
      std::memset(&clear[static_cast<std::size_t>(y) * kPage * 4], 255, AtlasPacker::kWhiteBlock * 4);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kPage, kPage, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
    SetLinear(GL_CLAMP_TO_EDGE);
    pages_.push_back(p);
  }
}
