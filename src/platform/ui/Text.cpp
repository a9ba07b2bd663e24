/*
 * Renders text to an image at canvas resolution and places it in the element's rectangle by its
 * alignment. A Key captures the inputs of a result; UpdateRaster and PreferredSize compare it with
 * the stored one and redo the work only on a difference. RequestFor turns a key and a font size
 * into a request in pixels.
 */
#include "platform/ui/Text.h"

#include <cmath>

namespace {
// Relies on the anchors being numbered in rows of three: 5 is column 2, row 1, so right and
// middle.
int HorizontalOf(TextAnchor a) { return static_cast<int>(a) % 3; }
int VerticalOf(TextAnchor a) { return static_cast<int>(a) / 3; }  // 0 upper, 1 middle, 2 lower
int PixelSize(int size, float scale) { return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale))); }
}  // namespace

// A new property that affects the raster or the measurements must be added here, or stale results
// are reused. Colour is left out because Populate applies it to the quad.
Text::Key Text::CurrentKey(float canvasScale) const {
  Key k;
  k.text = text;
  k.fontSize = fontSize;
  k.minSize = resizeTextMinSize;
  k.maxSize = resizeTextMaxSize;
  k.bestFit = resizeTextForBestFit;
  if (const RectTransform* rt = rectTransform()) {
    const Rect r = rt->rect();
    k.width = r.width;
    k.height = r.height;
  }
  k.lineSpacing = lineSpacing;
  k.scale = canvasScale;
  k.align = static_cast<int>(alignment);
  k.hWrap = static_cast<int>(horizontalOverflow);
  k.vWrap = static_cast<int>(verticalOverflow);
  return k;
}

TextRasterRequest Text::RequestFor(const Key& key, int size) const {
  TextRasterRequest r;
  r.text = key.text;
  r.pixelSize = PixelSize(size, key.scale);
  // Zero means no limit, so a wrapped width is kept at 1 or more; an empty rectangle would
  // otherwise turn wrapping off.
  r.maxWidth = key.hWrap == static_cast<int>(HorizontalWrap::Wrap) ? std::max(1.0f, key.width * key.scale) : 0.0f;
  r.maxHeight = key.vWrap == static_cast<int>(VerticalWrap::Truncate) ? std::max(0.5f, key.height * key.scale) : 0.0f;
  r.horizontalAlign = key.align % 3;
  r.lineSpacing = key.lineSpacing;
  return r;
}

int Text::BestFitSize(const Key& key) const {
  if (!key.bestFit) return key.fontSize;
  // The largest size whose wrapped block fits the rectangle; the smallest size if none does.
  int lo = std::max(1, key.minSize), hi = std::max(lo, key.maxSize), best = lo;
  const float w = key.width * key.scale, h = key.height * key.scale;
  // Binary search, which takes it that every size below a fitting one fits too. For 10..40 it
  // tries 25, then 33 if that fits or 17 if not.
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    TextRasterRequest r = RequestFor(key, mid);
    // Lifts the height limit so that truncated text cannot pass as fitting.
    r.maxHeight = 0;
    if (key.hWrap != static_cast<int>(HorizontalWrap::Wrap)) r.maxWidth = 0;
    const TextMetrics m = TextRaster::Measure(r);
    if (m.width <= w + 0.5f && m.height <= h + 0.5f) {
      best = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return best;
}

void Text::UpdateRaster(float canvasScale) {
  Key key = CurrentKey(canvasScale);
  if (hasRaster_ && key == rasterKey_) return;
  appliedSize_ = BestFitSize(key);
  raster_ = TextRaster::Render(RequestFor(key, appliedSize_));
  // Moved only after the render, which still reads the key.
  rasterKey_ = std::move(key);
  hasRaster_ = true;
  ++rasterCount_;
}

void Text::Populate(const GraphicDrawContext& ctx, OverlayDrawList& out) {
  if (text.empty()) return;
  const float scale = ctx.canvasScale > 0 ? ctx.canvasScale : 1.0f;
  UpdateRaster(scale);
  if (!raster_.image) return;
  const Rect r = ctx.rect.rect();
  // The image is in pixels and the rectangle in canvas units: 300 pixels at scale 2 are 150 units.
  const float bw = static_cast<float>(raster_.image->width) / scale;
  const float bh = static_cast<float>(raster_.image->height) / scale;
  const int hx = HorizontalOf(alignment), vy = VerticalOf(alignment);
  const float x = hx == 0 ? r.x : hx == 1 ? r.center().x - bw / 2 : r.xMax() - bw;
  // The y axis points up, so upper alignment starts one block height below the top edge.
  const float y = vy == 0 ? r.yMax() - bh : vy == 1 ? r.center().y - bh / 2 : r.y;
  OverlayQuad q = QuadFor(ctx.rect, Rect(x, y, bw, bh));
  q.image = raster_.image;
  q.color = ctx.color;
  ApplyClip(ctx, q);
  out.Add(std::move(q));
}

float Text::PreferredSize(int axis, float otherAxisSize, float canvasScale) {
  const float scale = canvasScale > 0 ? canvasScale : 1.0f;
  Key key = CurrentKey(scale);
  if (axis == 0) {
    // The unwrapped width does not depend on the rectangle, so clearing its size keeps the cached
    // width valid when the element is resized.
    key.width = key.height = 0;
    if (hasWidth_ && key == widthKey_) return preferredWidth_;
    TextRasterRequest r = RequestFor(key, key.fontSize);
    r.maxWidth = r.maxHeight = 0;
    preferredWidth_ = TextRaster::Measure(r).width / scale;
    widthKey_ = std::move(key);
    hasWidth_ = true;
    return preferredWidth_;
  }
  // The height is measured for the width passed in, not the current one, so a layout can ask
  // before it resizes the element.
  key.width = otherAxisSize;
  key.height = 0;
  if (hasHeight_ && key == heightKey_) return preferredHeight_;
  TextRasterRequest r = RequestFor(key, key.fontSize);
  r.maxHeight = 0;
  preferredHeight_ = TextRaster::Measure(r).height / scale;
  heightKey_ = std::move(key);
  hasHeight_ = true;
  return preferredHeight_;
}
