/*
 * Lists the content fields of three components, registers them by name, and works out the flat
 * shapes of two of them. The blob shadow and the dark surround both derive their bounds from the
 * object's current position on each call. The sorting group only contributes its order.
 */
#include "platform/render/BlobShadow.h"

#include <algorithm>

#include "platform/content/Fields.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/render/DarkSurround.h"
#include "platform/render/SortingGroup.h"

void BlobShadow::Describe(Fields<BlobShadow>& f) {
  f.Inherit<Renderer>();
  f("radius", &BlobShadow::radius);
  f("opacity", &BlobShadow::opacity);
  f("floorHeight", &BlobShadow::floorHeight);
  f("fadeHeight", &BlobShadow::fadeHeight);
  f("offset", &BlobShadow::offset);
}

Vector3 BlobShadow::centre() const {
  const Vector3 p = transform().position();
  // The small lift keeps the blob from sharing the floor's exact depth. The offset's y moves it
  // along world z.
  return {p.x + offset.x, floorHeight + 0.01f, p.z + offset.y};
}

float BlobShadow::currentOpacity() const {
  const float above = transform().position().y - floorHeight;
  // At 1 above the floor with fadeHeight 4, fade is 0.75, so an opacity of 0.45 becomes 0.3375. A
  // fadeHeight of 0 or less turns fading off.
  const float fade = fadeHeight > 0 ? std::clamp(1.0f - above / fadeHeight, 0.0f, 1.0f) : 1.0f;
  return std::clamp(opacity, 0.0f, 1.0f) * (above < 0 ? 1.0f : fade);
}

Bounds BlobShadow::bounds() const { return Bounds(centre(), Vector3(radius * 2, 0, radius * 2)); }

void DarkSurround::Describe(Fields<DarkSurround>& f) {
  f.Inherit<Renderer>();
  f("size", &DarkSurround::size);
  f("color", &DarkSurround::color);
  f("softEdge", &DarkSurround::softEdge);
  f("reach", &DarkSurround::reach);
  f("height", &DarkSurround::height);
}

Bounds DarkSurround::bounds() const {
  const Vector3 p = transform().position();
  // The reach counts on both sides: a size of 10 with reach 80 spans 170.
  return Bounds(p + Vector3(0, height, 0), Vector3(size.x + 2 * reach, 0, size.y + 2 * reach));
}

REGISTER_COMPONENT(BlobShadow, "BlobShadow");
REGISTER_COMPONENT(DarkSurround, "DarkSurround");

void SortingGroup::Describe(Fields<SortingGroup>& f) { f("sortingOrder", &SortingGroup::sortingOrder); }
REGISTER_COMPONENT(SortingGroup, "SortingGroup");
