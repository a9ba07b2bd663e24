#pragma once
// Where small pictures go on shared atlas pages, worked out without OpenGL: shelves of similar heights
// filled left to right, pages added up to a cap. The texture store turns slots into uploads.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/render/Image.h"

struct AtlasSlot {
  int page = 0, x = 0, y = 0;
};

class AtlasPacker {
 public:
  static constexpr int kPageSize = 2048;
  static constexpr int kMaxPicture = 256;  // larger pictures get a texture of their own
  static constexpr int kPad = 2;           // copied edge pixels around each picture, so filtering never bleeds
  static constexpr int kMaxPages = 3;
  static constexpr int kWhiteBlock = 8;    // a white square in each page's corner for plain colours

  explicit AtlasPacker(int pageSize = kPageSize, int maxPages = kMaxPages) : pageSize_(pageSize), maxPages_(maxPages) {}

  /// A place for a picture of w x h pixels (padding included by the caller), or nullopt when every page
  /// is full. May add a page: compare pageCount() before and after.
  std::optional<AtlasSlot> Allocate(int w, int h);
  /// Forgets every placement; the pages stay.
  void Clear();
  int pageCount() const { return static_cast<int>(pages_.size()); }
  int pageSize() const { return pageSize_; }

 private:
  struct Shelf {
    int y, height, x;
  };
  struct Page {
    std::vector<Shelf> shelves;
    int nextY = 0;
  };
  int pageSize_, maxPages_;
  std::vector<Page> pages_;
};

/// The picture's rows bottom-up, as OpenGL stores them, with `pad` pixels of copied edge around it.
std::vector<std::uint8_t> PaddedRowsBottomUp(const Image& img, int pad);
/// Whether the picture has pixels to show.
bool UsableImage(const Image& img);
