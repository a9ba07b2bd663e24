#pragma once
// CPU-side pictures: what content describes (shapes and colours) and text rasterises into. The window
// backend uploads them to textures on first use; the headless backend never does.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

/// An RGBA8 bitmap, rows from the top. `version` changes whenever the pixels change.
struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  std::uint64_t version = 1;
  std::string name;

  Image() = default;
  Image(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}
  std::uint8_t* At(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
  const std::uint8_t* At(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};
