/*
 * Places small pictures on atlas pages and prepares their pixels for upload. Allocate tries the
 * pages in order, looking on each for a fitting shelf and then for room to open a new one, and
 * adds a page only when those before it are full. Placements are not freed singly; Clear empties
 * all the pages at once.
 */
#include "platform/render/AtlasPacker.h"

#include <algorithm>
#include <cstring>

std::optional<AtlasSlot> AtlasPacker::Allocate(int w, int h) {
  // Whatever passes here fits on a fresh page, which is why the loop below ends. On a 2048 page
  // the tallest picture is 2048 - 8 - 2 = 2038.
  if (w <= 0 || h <= 0 || w > pageSize_ || h > pageSize_ - kWhiteBlock - kPad) return std::nullopt;
  for (std::size_t i = 0;; ++i) {
    if (i == pages_.size()) {
      if (static_cast<int>(pages_.size()) >= maxPages_) return std::nullopt;
      pages_.push_back({{}, kWhiteBlock + kPad});
    }
    Page& p = pages_[i];
    // A shelf takes pictures from two thirds of its height up to its height, so little space is lost.
    for (Shelf& s : p.shelves) {
      // A shelf of height 30 takes heights 20 to 30.
      if (h <= s.height && h * 3 >= s.height * 2 && s.x + w <= pageSize_) {
        const AtlasSlot slot{static_cast<int>(i), s.x, s.y};
        s.x += w;
        return slot;
      }
    }
    if (p.nextY + h <= pageSize_) {
      p.shelves.push_back({p.nextY, h, w});
      const AtlasSlot slot{static_cast<int>(i), 0, p.nextY};
      p.nextY += h;
      return slot;
    }
  }
}

void AtlasPacker::Clear() {
  for (Page& p : pages_) {
    p.shelves.clear();
    p.nextY = kWhiteBlock + kPad;
  }
}

std::vector<std::uint8_t> PaddedRowsBottomUp(const Image& img, int pad) {
  const int w = img.width + 2 * pad, h = img.height + 2 * pad;
  std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    // Flips the rows, and the clamp repeats the edge row in the padding. With height 4 and pad 2,
    // y = 0 to 2 read row 3 and y = 5 to 7 read row 0. The image must not be empty, or the clamp
    // has no valid range.
    const int sy = img.height - 1 - std::clamp(y - pad, 0, img.height - 1);
    for (int x = 0; x < w; ++x) {
      const int sx = std::clamp(x - pad, 0, img.width - 1);
      std::memcpy(&out[(static_cast<std::size_t>(y) * w + x) * 4], img.At(sx, sy), 4);
    }
  }
  return out;
}

bool UsableImage(const Image& img) {
  return img.width > 0 && img.height > 0 &&
         img.rgba.size() >= static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height) * 4;
}
