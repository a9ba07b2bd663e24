/*
 * Turns a picture and its rectangle into overlay quads: a single quad, or a grid of up to nine.
 * Populate starts from DrawnRect, hands sliced pictures to PopulateSliced, and otherwise cuts
 * rectangle and texture coordinates together by the fill amount. Colour and clip come ready-made
 * in the draw context that UiTree passes in.
 */
#include "platform/ui/UiImage.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

// NaN becomes 0 before the clamp, so fillAmount_ stays a number that Populate can compare and
// multiply.
void UiImage::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount); }

void UiImage::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !sprite) return;
  // With both anchors on one point the size delta is the size itself; stretched anchors would add
  // the parent's span to it.
  rt->SetAnchors(rt->anchorMin(), rt->anchorMin());
  rt->SetSizeDelta({static_cast<float>(sprite->width), static_cast<float>(sprite->height)});
}

Rect UiImage::DrawnRect() const {
  const RectTransform* rt = rectTransform();
  if (!rt) return Rect();
  Rect r = rt->rect();
  if (!preserveAspect || !sprite || sprite->width <= 0 || sprite->height <= 0 || r.width <= 0 || r.height <= 0) return r;
  const float aspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
  const Vector2 pivot = rt->pivot();
  // A 200x100 rectangle with a square picture has ratio 2 > 1, so the width drops to 100 and a
  // pivot of 0.5 moves x by 50.
  if (r.width / r.height > aspect) {
    const float w = r.height * aspect;
    r.x += (r.width - w) * pivot.x;
    r.width = w;
  } else {
    const float h = r.width / aspect;
    r.y += (r.height - h) * pivot.y;
    r.height = h;
  }
  return r;
}

bool UiImage::PopulateSliced(const GraphicDrawContext& ctx, const Rect& r, OverlayDrawList& out) {
  if (!sprite || sprite->width <= 0 || sprite->height <= 0 || !(sliceBorder > 0)) return false;
  const float w = static_cast<float>(sprite->width), h = static_cast<float>(sprite->height);
  // The border is capped here by half the picture and below by half the rectangle. With border 20
  // on a large picture and a rectangle 30 wide, cx is 15 while the texture cut stays at 20 pixels,
  // so the corners shrink and the empty middle column is skipped.
  const float border = std::min({sliceBorder, w / 2, h / 2});
  const float cx = std::min(border, r.width / 2), cy = std::min(border, r.height / 2);
  const float xs[4] = {r.x, r.x + cx, r.xMax() - cx, r.xMax()};
  const float ys[4] = {r.y, r.y + cy, r.yMax() - cy, r.yMax()};
  const float us[4] = {0, border / w, 1 - border / w, 1};
  const float vs[4] = {0, border / h, 1 - border / h, 1};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const Rect part(xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]);
      if (part.width <= 0 || part.height <= 0) continue;
      OverlayQuad q = QuadFor(ctx.rect, part, Rect(us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]));
      q.image = sprite;
      q.color = ctx.color;
      ApplyClip(ctx, q);
      out.Add(std::move(q));
    }
  }
  return true;
}

void UiImage::Populate(const GraphicDrawContext& ctx, OverlayDrawList& out) {
  Rect r = DrawnRect();
  if (type == Type::Sliced && PopulateSliced(ctx, r, out)) return;
  Rect uv(0, 0, 1, 1);
  float radial = 1;
  if (type == Type::Filled) {
    const float f = fillAmount_;
    if (f <= 0) return;
    switch (fillMethod) {
      case FillMethod::Horizontal:
        if (fillOrigin == 1) {
          // Rectangle and uv are cut alike, so the picture is cropped, not squeezed: f = 0.25 of
          // 200 units draws the last 50 with uv from 0.75 to 1.
          r = Rect(r.xMax() - r.width * f, r.y, r.width * f, r.height);
          uv = Rect(1 - f, 0, f, 1);
        } else {
          r.width *= f;
          uv = Rect(0, 0, f, 1);
        }
        break;
      case FillMethod::Vertical:
        if (fillOrigin == 1) {
          r = Rect(r.x, r.yMax() - r.height * f, r.width, r.height * f);
          uv = Rect(0, 1 - f, 1, f);
        } else {
          r.height *= f;
          uv = Rect(0, 0, 1, f);
        }
        break;
      case FillMethod::Radial360:
        radial = f;
        break;
    }
  }
  OverlayQuad q = QuadFor(ctx.rect, r, uv);
  q.image = sprite;
  q.color = ctx.color;
  q.radialFill = radial;
  ApplyClip(ctx, q);
  out.Add(std::move(q));
}

float UiImage::PreferredSize(int axis, float, float) {
  if (!sprite) return 0;
  return static_cast<float>(axis == 0 ? sprite->width : sprite->height);
}
