#pragma once
// Something the UI draws: a coloured rectangle at its element's rect, or more in derived graphics. The
// drawn colour is `color` times the tint of a selectable's colour states times the alpha of the canvas
// groups above it.
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/render/OverlayDrawList.h"
#include "platform/ui/UiBehaviour.h"

/// What the UI pass knows about a graphic when it asks it for quads.
struct GraphicDrawContext {
  const RectTransform& rect;
  Color color;          // final colour: color x stateTint x group alpha
  bool clipped = false;
  Rect clip;            // screen-space clip from the masks above
  float canvasScale = 1;
};

class Graphic : public UiBehaviour {
 public:
  Color color = Color::white();
  /// Takes pointers (and blocks what lies under it).
  bool raycastTarget = true;
  /// Multiplied into the colour when drawn; written by a selectable's colour transition.
  Color stateTint = Color::white();

  static void Describe(Fields<Graphic>& f);
  unsigned roles() const override { return kGraphic; }

  /// Adds the quads of this graphic to the list.
  virtual void Populate(const GraphicDrawContext& ctx, OverlayDrawList& out);
  /// The size this graphic would like along an axis (0 horizontal, 1 vertical) for layout, or a
  /// negative value for no opinion. `otherAxisSize` is the current size along the other axis.
  virtual float PreferredSize(int /*axis*/, float /*otherAxisSize*/, float /*canvasScale*/) { return -1; }

  /// A quad covering `local` (a rectangle in the element's own space), rotated and scaled with it.
  static OverlayQuad QuadFor(const RectTransform& rt, const Rect& local, const Rect& uv = Rect(0, 0, 1, 1));
  static void ApplyClip(const GraphicDrawContext& ctx, OverlayQuad& q) {
    q.clipped = ctx.clipped;
    q.clip = ctx.clip;
  }
};
