#include "platform/render/RenderTexture.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {
// Owned by whoever made the textures; entries leave with their texture's destructor.
std::vector<RenderTexture*>& All() {
  static std::vector<RenderTexture*> all;
  return all;
}
}  // namespace

RenderTexture::RenderTexture(int width, int height) : width_(width), height_(height) {
  // Throwing before the registration below matters: a constructor that throws gets no destructor
  // call, so its entry would never be removed.
  if (width < 1 || height < 1 || width > 8192 || height > 8192) {
    throw std::invalid_argument("a render texture needs sides in 1..8192");
  }
  auto image = std::make_shared<Image>(width, height);
  image->name = "RenderTexture";
  image_ = std::move(image);
  All().push_back(this);
}

RenderTexture::~RenderTexture() { std::erase(All(), this); }

RenderTexture* RenderTexture::FindByImage(const Image* image) {
  for (RenderTexture* t : All()) {
    if (t->image_.get() == image) return t;
  }
  return nullptr;
}
