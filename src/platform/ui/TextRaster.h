#pragma once
// UTF-8 text laid out and rasterised on the CPU with SDL2_ttf. Glyphs come from the primary face
// (DejaVu Sans: Latin, Cyrillic, Greek) and, for each character the primary face lacks, from the
// fallback face (WenQuanYi Micro Hei: Chinese, Japanese, Korean). Only '\n' breaks lines; no markup is
// interpreted. The raster is white with the glyph coverage in alpha: the quad colour tints it.
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/Image.h"

struct TextRasterRequest {
  std::string_view text;
  int pixelSize = 14;
  /// Wrap lines longer than this many pixels at spaces (and between CJK characters); <= 0: no wrapping.
  float maxWidth = 0;
  /// Drop the lines that do not fit in this many pixels; <= 0: keep every line.
  float maxHeight = 0;
  /// 0 left, 1 centre, 2 right: where shorter lines sit inside the block.
  int horizontalAlign = 0;
  float lineSpacing = 1;
};

struct TextMetrics {
  float width = 0, height = 0;  // pixels of the laid-out block
  int lines = 0;
  int glyphs = 0;          // drawn characters (spaces excluded)
  int fallbackGlyphs = 0;  // of those, taken from the fallback face
  int missingGlyphs = 0;   // in neither face (drawn as the primary face's missing-glyph box)
};

struct TextRasterResult {
  std::shared_ptr<Image> image;  // nullptr when nothing is drawn
  TextMetrics metrics;
};

class TextRaster {
 public:
  static constexpr const char* kPrimaryFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

  /// Whether the primary face could be loaded (an error is logged once when it cannot).
  static bool Available();
  static TextMetrics Measure(const TextRasterRequest& request);
  static TextRasterResult Render(const TextRasterRequest& request);
  /// Replaces the font files (closes every open font).
  static void SetFontFiles(std::string primary, std::string fallback);
};
