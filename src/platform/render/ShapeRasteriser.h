#pragma once
// Pictures from simple descriptions, so that the game's art can live in content as shapes and colours:
//
//   {"shape": "circle", "size": [64, 64], "color": "#ff8800", "outline": "#000000", "outlineWidth": 2}
//
// Shapes: "rect", "roundedRect" ("radius"), "circle" (an ellipse when the size is not square), "ring"
// ("thickness"), "capsule" (along its longer side), "triangle" (apex up, or three "points"), "polygon"
// ("points", each [x, y] in 0..1 of the box, y down), "gradient" (a rect filled by its gradient).
// Every shape takes "color" or "gradient" ({"from", "to"} or "colors": [...], "direction": "vertical",
// "horizontal" or "radial"), "outline" and "outlineWidth" (pixels, drawn inside the edge) and "rotation"
// (degrees, counter-clockwise). "layers" lists shapes drawn in order over this one; a layer's box is
// centred in its parent's, takes the parent's size unless it gives its own, and moves by "offset" [x, y]
// pixels (y down). Edges are anti-aliased. The top level may also hold a sprite's "pixelsPerUnit" and
// "pivot"; the picture ignores them.
//
// Shading, so that characters read on any floor:
//   "rim": {"color": "#00000080", "width": 4}   darkens the inside of the edge, most on the side away
//                                               from the light (which comes from the upper left);
//   "highlight": {"color": "#ffffff60", "at": [-0.35, -0.4], "size": 0.45}
//                                               a soft spot at "at" (-1..1 of the half box, y down),
//                                               "size" a share of the smaller half side;
//   "silhouette": {"color": "#101018", "width": 2}   (top level) an outline around everything drawn,
//                                               outside the shapes, within the picture's box.
#include <nlohmann/json.hpp>

#include <cstddef>

#include "platform/render/Image.h"

/// The largest side a described picture may have.
inline constexpr int kMaxShapeSide = 4096;
/// Radii, widths and rotations lie within this; offsets and layer sizes within kMaxShapeSide.
inline constexpr double kMaxShapeNumber = 1e6;
/// How far a polygon point may lie outside its box, in box sizes (0..1 is the box).
inline constexpr double kMaxPointReach = 2;
/// The most polygon points one picture may have.
inline constexpr std::size_t kMaxShapePoints = 4096;
/// The most drawing one picture may ask for, counted in pixels drawn (every layer over its box; a polygon
/// also per row and point); about two full-size layers. More is refused before anything is drawn.
inline constexpr long long kMaxShapeWork = 1LL << 25;

/// Draws the description into a new picture. A bad description throws std::invalid_argument naming the
/// offending field (for example "layers[1].color: not a colour: 'red'"); numbers must be finite and in
/// range, and a description past the limits above is refused before anything is drawn.
Image RasteriseShape(const nlohmann::json& description);
