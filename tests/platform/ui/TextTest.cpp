/*
 * Checks how text is measured and rasterised, first straight through TextRaster and then through a
 * Text component on a canvas. The TextRaster tests fill a request and pass it to Measure, which
 * gives metrics, or to Render, which also gives an image whose pixels can be counted. The
 * component tests step frames and watch how often the Text rasterises again, where its quad lands
 * and what font size it settles on.
 */
#include <gtest/gtest.h>

#include "platform/ui/Text.h"
#include "platform/ui/TextRaster.h"
#include "platform/ui/UiFixture.h"

namespace {
// Counts the pixels whose fourth byte, the alpha, is above 64, so an empty image gives 0 and faint
// edge pixels do not pass for ink.
int CoveredPixels(const Image& img) {
  int n = 0;
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) n += img.At(x, y)[3] > 64 ? 1 : 0;
  }
  return n;
}
}  // namespace

TEST(TextRaster, LatinCyrillicAndCjkAllGetRealGlyphs) {
  ASSERT_TRUE(TextRaster::Available());
  struct Case {
    const char* text;
    // Spaces are not counted: "Play again" has ten characters but nine glyphs.
    int glyphs;
    int fromFallback;
  } cases[] = {
      {"Play again", 9, 0},
      {"Играть снова", 11, 0},
      {"再玩一次", 4, 4},        // Chinese
      {"もう一度", 4, 4},        // Japanese
      {"다시 하기", 4, 4},       // Korean
      {"Level 3: 第三关", 10, 3},  // mixed on one line
  };
  for (const Case& c : cases) {
    TextRasterRequest r;
    r.text = c.text;
    r.pixelSize = 24;
    const TextRasterResult out = TextRaster::Render(r);
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(out.image);
    EXPECT_EQ(out.metrics.glyphs, c.glyphs);
    EXPECT_EQ(out.metrics.fallbackGlyphs, c.fromFallback);
    EXPECT_EQ(out.metrics.missingGlyphs, 0);
    // Glyph counts alone would pass with blank bitmaps, so ink is asked for too: more than 15
    // pixels a glyph, which is over 150 for the 10 glyphs of the mixed line.
    EXPECT_GT(CoveredPixels(*out.image), c.glyphs * 15);
  }
  // A character neither face has is counted, not silently swallowed.
  TextRasterRequest r;
  r.text = "\xF0\x93\x80\x80";  // an Egyptian hieroglyph
  r.pixelSize = 24;
  EXPECT_EQ(TextRaster::Measure(r).missingGlyphs, 1);
}

TEST(TextRaster, LinesBreakAtNewlinesAndWrapAtTheWidth) {
  TextRasterRequest r;
  r.pixelSize = 20;
  r.text = "first\nsecond\n\nfourth";
  EXPECT_EQ(TextRaster::Measure(r).lines, 4);
  r.text = "one two three four five six";
  const TextMetrics wide = TextRaster::Measure(r);
  EXPECT_EQ(wide.lines, 1);
  // Taken from the measured width, not a fixed number, so the wrap is forced whatever the font's
  // advances are.
  r.maxWidth = wide.width / 2;
  const TextMetrics wrapped = TextRaster::Measure(r);
  EXPECT_GE(wrapped.lines, 2);
  EXPECT_LE(wrapped.width, r.maxWidth);
  // CJK breaks between characters; a word longer than the line is cut.
  r.text = "这是一个很长的句子没有空格";
  r.maxWidth = 100;
  EXPECT_GE(TextRaster::Measure(r).lines, 3);
  r.text = "Supercalifragilisticexpialidocious";
  EXPECT_LE(TextRaster::Measure(r).width, 100);
  // Lines that do not fit the height are dropped.
  r.text = "a\nb\nc\nd";
  r.maxWidth = 0;
  // The right side is measured before this test has set a height limit, so it is the height of
  // four lines; half of it has room for two.
  r.maxHeight = TextRaster::Measure(r).height / 2;
  EXPECT_EQ(TextRaster::Measure(r).lines, 2);
}

TEST_F(UiTest, TextRasterIsKeptUntilWhatItShowsChanges) {
  GameObject* canvas = MakeCanvas();
  GameObject* label = MakeElement("Label", canvas, {0, 0}, {300, 60});
  auto* text = label->AddComponent<Text>();
  text->text = "Coins: 10";
  text->fontSize = 24;
  text->alignment = TextAnchor::MiddleRight;
  Step(3);
  EXPECT_EQ(text->rasterCount(), 1);
  ASSERT_EQ(ui.drawList().quads().size(), 1u);
  const OverlayQuad q = ui.drawList().quads()[0];
  EXPECT_NEAR(q.screenRect.xMax(), 790, 1.0f);  // right-aligned in the 490..790 box
  EXPECT_NEAR(q.screenRect.center().y, 360, 1.0f);
  EXPECT_EQ(q.color, text->color);

  text->text = "Coins: 11";
  Step();
  EXPECT_EQ(text->rasterCount(), 2);
  RT(label).SetSizeDelta({200, 60});
  Step();
  EXPECT_EQ(text->rasterCount(), 3);
  text->color = Color::red();  // the colour tints the quad: no new raster
  Step();
  EXPECT_EQ(text->rasterCount(), 3);
  EXPECT_EQ(driver.TextOf("Canvas/Label"), "Coins: 11");
}

TEST_F(UiTest, BestFitShrinksTheTextToItsBox) {
  GameObject* canvas = MakeCanvas();
  auto* text = MakeElement("Title", canvas, {0, 0}, {120, 30})->AddComponent<Text>();
  text->text = "A rather long title";
  text->resizeTextForBestFit = true;
  text->resizeTextMinSize = 6;
  text->resizeTextMaxSize = 40;
  Step();
  EXPECT_LT(text->appliedFontSize(), 40);
  EXPECT_GE(text->appliedFontSize(), 6);
  EXPECT_LE(text->raster().metrics.width, 120.5f);
  EXPECT_LE(text->raster().metrics.height, 30.5f);
}
