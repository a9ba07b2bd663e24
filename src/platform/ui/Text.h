#pragma once
// A UI text: UTF-8, '\n' breaks lines, wrapped to the element's width unless it overflows, aligned to
// one of nine anchors. The raster is made at the canvas's pixel scale and kept until the text, the size,
// the width or the look changes. Best fit picks the largest size in a range at which the text fits.
#include <memory>
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextRaster.h"

class Text : public Graphic {
 public:
  enum class HorizontalWrap { Wrap, Overflow };
  enum class VerticalWrap { Truncate, Overflow };

  Text() { color = Color(0.196f, 0.196f, 0.196f, 1); }

  std::string text;
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrap horizontalOverflow = HorizontalWrap::Wrap;
  VerticalWrap verticalOverflow = VerticalWrap::Truncate;
  float lineSpacing = 1;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;

  static void Describe(Fields<Text>& f);
  void Populate(const GraphicDrawContext& ctx, OverlayDrawList& out) override;
  float PreferredSize(int axis, float otherAxisSize, float canvasScale) override;

  /// The last raster (empty until the text has been drawn once).
  const TextRasterResult& raster() const { return raster_; }
  /// How many times the text has been rasterised (the cache at work).
  int rasterCount() const { return rasterCount_; }
  /// The font size used by the last raster (differs from fontSize under best fit).
  int appliedFontSize() const { return appliedSize_; }
  /// Rasterises now for a given canvas scale, if anything changed since the last time.
  void UpdateRaster(float canvasScale);

 private:
  struct Key {
    std::string text;
    int fontSize = 0, minSize = 0, maxSize = 0;
    bool bestFit = false;
    float width = 0, height = 0, lineSpacing = 0, scale = 0;
    int align = 0, hWrap = 0, vWrap = 0;
    bool operator==(const Key&) const = default;
  };
  Key CurrentKey(float canvasScale) const;
  int BestFitSize(const Key& key) const;
  TextRasterRequest RequestFor(const Key& key, int size) const;

  Key rasterKey_;
  bool hasRaster_ = false;
  TextRasterResult raster_;
  int rasterCount_ = 0;
  int appliedSize_ = 0;
  // The last measures asked by the layout pass.
  Key widthKey_, heightKey_;
  float preferredWidth_ = 0, preferredHeight_ = 0;
  bool hasWidth_ = false, hasHeight_ = false;
};

ENUM_NAMES(Text::HorizontalWrap, {Text::HorizontalWrap::Wrap, "Wrap"}, {Text::HorizontalWrap::Overflow, "Overflow"});
ENUM_NAMES(Text::VerticalWrap, {Text::VerticalWrap::Truncate, "Truncate"}, {Text::VerticalWrap::Overflow, "Overflow"});
