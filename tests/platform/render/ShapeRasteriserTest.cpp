/*
 * Checks how colour texts and JSON shape descriptions become colours and RGBA pictures. A picture
 * test parses a description, rasterises it and samples single pixels through At, where row 0 is
 * the top. Expected values follow from the geometry in the description, such as a point's distance
 * from a centre or an edge. Descriptions that cannot be drawn must throw, with a message that
 * names the field at fault.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/render/ColorParsing.h"
#include "platform/render/ShapeRasteriser.h"

using nlohmann::json;

namespace {
struct Pixel {
  int r, g, b, a;
};
Pixel At(const Image& img, int x, int y) {
  const std::uint8_t* p = img.At(x, y);
  return {p[0], p[1], p[2], p[3]};
}
}  // namespace

// Short forms double each digit, so the 8 in "#f80" becomes 0x88 = 136, and a missing alpha means
// opaque. The expected values are written as n / 255 to match the parser's floats.
TEST(RenderColorParsing, HexFormsAndLists) {
  struct Case {
    const char* text;
    Color expected;
  } cases[] = {
      {"#ff8800", {1, 136 / 255.0f, 0, 1}},
      {"#FF880080", {1, 136 / 255.0f, 0, 128 / 255.0f}},
      {"#f80", {1, 136 / 255.0f, 0, 1}},
      {"#f808", {1, 136 / 255.0f, 0, 136 / 255.0f}},
  };
  for (const Case& c : cases) {
    auto got = TryParseColor(c.text);
    ASSERT_TRUE(got) << c.text;
    EXPECT_FLOAT_EQ(got->r, c.expected.r) << c.text;
    EXPECT_FLOAT_EQ(got->g, c.expected.g) << c.text;
    EXPECT_FLOAT_EQ(got->b, c.expected.b) << c.text;
    EXPECT_FLOAT_EQ(got->a, c.expected.a) << c.text;
  }
  // No leading '#', seven digits, letters outside a-f, five digits, no digits and empty text:
  // TryParseColor reports them by an empty result, while ParseColor and ColorFromJson below throw.
  for (const char* bad : {"ff8800", "#ff88800", "#gg0000", "#12345", "#", ""}) {
    EXPECT_FALSE(TryParseColor(bad)) << bad;
  }
  EXPECT_THROW(ParseColor("red"), std::invalid_argument);
  EXPECT_EQ(ColorFromJson(json::parse("[0, 0, 1, 0.5]")), Color(0, 0, 1, 0.5f));
  EXPECT_EQ(ColorFromJson(json::parse("[1, 0, 0]")), Color(1, 0, 0, 1));
  EXPECT_THROW(ColorFromJson(json::parse("[1, \"a\", 0]")), std::invalid_argument);
  EXPECT_THROW(ColorFromJson(json::parse("7")), std::invalid_argument);
}

TEST(RenderShapeRasteriser, CircleWithOutlineIsFilledOutlinedAndAntiAliased) {
  const Image img = RasteriseShape(json::parse(
      R"({"shape":"circle","size":[64,64],"color":"#ff8800","outline":"#000000","outlineWidth":3})"));
  ASSERT_EQ(img.width, 64);
  ASSERT_EQ(img.height, 64);
  const Pixel centre = At(img, 32, 32);
  EXPECT_EQ(centre.r, 255);
  EXPECT_EQ(centre.g, 136);
  EXPECT_EQ(centre.a, 255);
  // The circle touches the top of the picture at x = 32, so the centre of row 1 lies about 1.5
  // pixels deep.
  const Pixel band = At(img, 32, 1);  // inside the 3-pixel outline at the top
  EXPECT_LT(band.r, 40);
  EXPECT_EQ(band.a, 255);
  EXPECT_EQ(At(img, 0, 0).a, 0);
  EXPECT_EQ(At(img, 63, 63).a, 0);
  // Counts pixels that are neither clear nor opaque; a hard-edged circle would have none.
  int partial = 0;
  for (int x = 0; x < 64; ++x) {
    for (int y = 0; y < 64; ++y) partial += At(img, x, y).a > 0 && At(img, x, y).a < 255;
  }
  EXPECT_GT(partial, 20) << "edges should be anti-aliased";
}

// Each shape: a point that must be covered and one that must stay clear, both well away from the edge.
TEST(RenderShapeRasteriser, ShapesCoverTheirInsideOnly) {
  // Points are in pixels from the top left. An outX of -1 means the shape fills its whole picture
  // and has no clear point to test. Rounded rect example: the corner arc is centred at (12, 12)
  // with radius 12, and the centre of pixel (1, 1) is about 14.8 away, so it stays clear.
  struct Case {
    const char* description;
    int inX, inY, outX, outY;
  } cases[] = {
      {R"({"shape":"rect","size":[40,20]})", 1, 1, -1, -1},
      {R"({"shape":"roundedRect","size":[40,40],"radius":12})", 20, 1, 1, 1},
      {R"({"shape":"circle","size":[80,40]})", 75, 20, 5, 3},
      {R"({"shape":"ring","size":[40,40],"thickness":6})", 20, 2, 20, 20},
      {R"({"shape":"capsule","size":[64,32]})", 32, 1, 1, 1},
      {R"({"shape":"capsule","size":[20,60]})", 10, 58, 1, 58},
      {R"({"shape":"triangle","size":[40,40]})", 3, 37, 3, 3},
      {R"({"shape":"triangle","size":[40,40],"rotation":180})", 3, 3, 3, 37},
      {R"({"shape":"triangle","size":[40,40],"rotation":90})", 37, 3, 3, 3},  // apex left
      {R"({"shape":"polygon","size":[40,40],"points":[[0,0],[1,0],[0,1]]})", 3, 3, 37, 37},
      {R"({"shape":"gradient","size":[8,8],"gradient":{"from":"#000","to":"#fff"}})", 0, 0, -1, -1},
  };
  for (const Case& c : cases) {
    const Image img = RasteriseShape(json::parse(c.description));
    EXPECT_EQ(At(img, c.inX, c.inY).a, 255) << c.description << " at " << c.inX << "," << c.inY;
    if (c.outX >= 0) {
      EXPECT_EQ(At(img, c.outX, c.outY).a, 0) << c.description << " at " << c.outX << "," << c.outY;
    }
  }
}

// The first layer has no size and fills the picture. Offsets count from the picture's centre, so
// [16, 0] in a 64 by 32 picture puts the circle and the small square at (48, 16).
TEST(RenderShapeRasteriser, LayersDrawInOrderAtTheirOffsets) {
  const Image img = RasteriseShape(json::parse(R"({
    "size": [64, 32],
    "layers": [
      {"shape": "rect", "color": "#ff0000"},
      {"shape": "circle", "size": [16, 16], "offset": [16, 0], "color": "#0000ff"},
      {"shape": "rect", "size": [8, 8], "offset": [16, 0], "color": "#00ff0080"}
    ]})"));
  const Pixel background = At(img, 4, 4);
  EXPECT_EQ(background.r, 255);
  EXPECT_EQ(background.b, 0);
  // x = 42 is 6 left of the circle's centre: within its radius of 8, but beyond the square's half
  // width of 4.
  const Pixel circle = At(img, 48 - 6, 16);  // inside the circle, outside the small square
  EXPECT_EQ(circle.b, 255);
  EXPECT_EQ(circle.r, 0);
  // Alpha 0x80 is 128 / 255, about 0.502, so green comes to 128 and the blue beneath keeps about
  // 127. The result stays opaque because the layer below is.
  const Pixel both = At(img, 48, 16);  // half-transparent green over blue
  EXPECT_NEAR(both.g, 128, 2);
  EXPECT_NEAR(both.b, 127, 2);
  EXPECT_EQ(both.a, 255);
}

// With no direction given, the gradient runs from the top row to the bottom one. The bounds leave
// room for the end rows not being pure black and white, since a pixel's centre lies half a step
// inside the shape.
TEST(RenderShapeRasteriser, GradientsRunAlongTheirDirection) {
  const Image vertical = RasteriseShape(
      json::parse(R"({"shape":"rect","size":[4,32],"gradient":{"from":"#000000","to":"#ffffff"}})"));
  EXPECT_LT(At(vertical, 1, 0).r, 10);
  EXPECT_GT(At(vertical, 1, 31).r, 245);
  // Equal neighbours are allowed; only a step back towards black fails.
  for (int y = 1; y < 32; ++y) EXPECT_GE(At(vertical, 1, y).r, At(vertical, 1, y - 1).r);

  const Image radial = RasteriseShape(json::parse(
      R"({"shape":"circle","size":[32,32],"gradient":{"colors":["#fff","#f00","#00f"],"direction":"radial"}})"));
  // Green tells the first two colours apart: white has it in full and red has none.
  EXPECT_GT(At(radial, 16, 16).g, 220);  // white in the middle
  const Pixel mid = At(radial, 16 + 8, 16);  // half way out: red
  EXPECT_GT(mid.r, 200);
  EXPECT_LT(mid.g, 60);
}

// Fields inside layers are reported with their index, as in "layers[0].color", so the fragment
// checks the path as well as the reason.
TEST(RenderShapeRasteriser, BadDescriptionsNameTheField) {
  struct Case {
    const char* description;
    const char* fragment;
  } cases[] = {
      {R"({"shape":"circle"})", "size"},
      {R"({"shape":"circle","size":[0,5]})", "size"},
      {R"({"shape":"circle","size":[5000,5]})", "size"},
      {R"({"shape":"circle","size":[8.5,5]})", "size"},
      {R"({"shape":"star","size":[8,8]})", "unknown shape 'star'"},
      {R"({"shape":"rect","size":[8,8],"colour":"#fff"})", "colour: unknown field"},
      {R"({"size":[8,8],"layers":[{"shape":"rect","color":"red"}]})", "layers[0].color: not a colour"},
      {R"({"shape":"polygon","size":[8,8]})", "points"},
      {R"({"shape":"triangle","size":[8,8],"points":[[0,0],[1,0],[0,1],[1,1]]})", "points"},
      {R"({"shape":"gradient","size":[8,8]})", "gradient"},
      {R"({"shape":"rect","size":[8,8],"gradient":{"from":"#fff"}})", "gradient"},
      {R"({"shape":"rect","size":[8,8],"outlineWidth":"2"})", "outlineWidth"},
      {R"({"size":[8,8]})", "needs \"shape\" or \"layers\""},
      // A sprite's placement belongs to the whole picture, not to a layer.
      {R"({"size":[8,8],"pixelsPerUnit":4,"layers":[{"shape":"rect","pivot":[0,0]}]})", "layers[0].pivot: unknown field"},
      {R"({"shape":"rect","size":[8,8],"rim":{"colour":"#000"}})", "rim.colour: unknown field"},
      {R"({"shape":"rect","size":[8,8],"highlight":{"size":0}})", "highlight.size: must be positive"},
      {R"({"shape":"rect","size":[8,8],"silhouette":{"width":40}})", "silhouette.width"},
      {R"({"size":[8,8],"layers":[{"shape":"rect","silhouette":{}}]})", "layers[0].silhouette: unknown field"},
  };
  for (const Case& c : cases) {
    try {
      RasteriseShape(json::parse(c.description));
      // Without this, a description that is wrongly accepted would pass unnoticed.
      ADD_FAILURE() << "accepted " << c.description;
    } catch (const std::invalid_argument& e) {
      // Only std::invalid_argument is caught. The JSON library's own type errors do not derive
      // from it, so a wrong type such as "outlineWidth":"2" has to be turned into this exception
      // by the rasteriser.
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << c.description << " -> " << e.what();
    }
  }
}

// Compares a flat grey rect with the same rect given a rim, a highlight and an outer silhouette.
// The 40-pixel rect is centred in the 48-pixel picture and covers pixels 4 to 43, so rows 6 and 42
// both fall inside its 4-pixel rim.
TEST(RenderShapeRasteriser, RimHighlightAndSilhouetteShadeAShapeSoItReadsOnAnyFloor) {
  const Image plain = RasteriseShape(json::parse(R"({"shape":"rect","size":[40,40],"color":"#808080"})"));
  const Image shaded = RasteriseShape(json::parse(R"({"size":[48,48],"silhouette":{"color":"#000000","width":2},
      "layers":[{"shape":"rect","size":[40,40],"color":"#808080",
                 "rim":{"color":"#000000","width":4},"highlight":{"color":"#ffffff","at":[0,0],"size":0.5}}]})"));
  // Offsets: the shaded rect sits 4 pixels in from its 48-pixel picture's edges.
  EXPECT_EQ(At(plain, 20, 2).r, 128);
  EXPECT_LT(At(shaded, 24, 42).r, At(shaded, 24, 6).r) << "the rim is darker on the side away from the light";
  EXPECT_LT(At(shaded, 24, 6).r, 128) << "but darkens both";
  // Ten pixels into the rect, so past the rim, and about 13 from the highlight's centre at (24,
  // 24).
  EXPECT_EQ(At(shaded, 14, 14).r, 128) << "untouched between rim and highlight";
  EXPECT_GT(At(shaded, 24, 24).r, 200) << "the highlight at its spot";
  // Row 3 is the first row above the rect, within the silhouette's width of 2. The corner pixel is
  // about 5 away from the rect's corner, too far for the silhouette to reach.
  const Pixel outside = At(shaded, 24, 3), corner = At(shaded, 0, 0);
  EXPECT_EQ(outside.a, 255) << "the silhouette outlines the shape from outside";
  EXPECT_LT(outside.r, 10);
  EXPECT_EQ(corner.a, 0) << "and stays within its width";
}
