/*
 * Looks up a palette's colour by role and puts it on whatever draws the object. Apply can be
 * called again at any time, as it overwrites the colour and keeps no state of its own; without a
 * palette it leaves the object as it is.
 */
#include "platform/render/Palette.h"

#include "platform/content/Assets.h"
#include "platform/content/Fields.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/render/DarkSurround.h"
#include "platform/render/SpriteRenderer.h"

void Palette::Describe(Fields<Palette>& f) {
  f("floor", &Palette::floor);
  f("floorAlt", &Palette::floorAlt);
  f("walls", &Palette::walls);
  f("wallTop", &Palette::wallTop);
  f("props", &Palette::props);
  f("propAccent", &Palette::propAccent);
  f("dark", &Palette::dark);
}

const Color& Palette::operator[](PaletteRole role) const {
  switch (role) {
    case PaletteRole::Floor: return floor;
    case PaletteRole::FloorAlt: return floorAlt;
    case PaletteRole::Walls: return walls;
    case PaletteRole::WallTop: return wallTop;
    case PaletteRole::Props: return props;
    case PaletteRole::PropAccent: return propAccent;
    case PaletteRole::Dark: return dark;
  }
  // Reached only by a value outside the enum, since every role returns above.
  return props;
}

void PaletteColor::Describe(Fields<PaletteColor>& f) {
  f("palette", &PaletteColor::palette);
  f("role", &PaletteColor::role);
}

void PaletteColor::Apply() {
  if (!palette) return;
  const Color& c = (*palette)[role];
  // The order matters: a SpriteRenderer is a Renderer too, so asking for the general type first
  // would colour its material instead of its tint.
  if (auto* dark = GetComponent<DarkSurround>()) {
    dark->color = c;
  } else if (auto* sprite = GetComponent<SpriteRenderer>()) {
    sprite->color = c;
  } else if (auto* r = GetComponent<Renderer>()) {
    r->material()->color = c;
  }
}

REGISTER_COMPONENT(PaletteColor, "PaletteColor");
