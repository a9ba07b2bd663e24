#pragma once
// A setting's colours as content (content/palettes/<name>.json): the floor (and its second tone), the
// walls (and their tops), props (and their accent) and the dark around the lit room. Rooms and props
// name a palette and a role instead of a colour, so one setting's look lives in one file.
#include <memory>
#include <string>

#include "platform/content/EnumNames.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"

template <class T> class Fields;

enum class PaletteRole { Floor, FloorAlt, Walls, WallTop, Props, PropAccent, Dark };
ENUM_NAMES(PaletteRole, {PaletteRole::Floor, "Floor"}, {PaletteRole::FloorAlt, "FloorAlt"}, {PaletteRole::Walls, "Walls"},
           {PaletteRole::WallTop, "WallTop"}, {PaletteRole::Props, "Props"}, {PaletteRole::PropAccent, "PropAccent"},
           {PaletteRole::Dark, "Dark"});

struct Palette {
  std::string name;
  Color floor = Color(0.3f, 0.3f, 0.3f, 1), floorAlt = Color(0.27f, 0.27f, 0.27f, 1);
  Color walls = Color(0.5f, 0.5f, 0.5f, 1), wallTop = Color(0.6f, 0.6f, 0.6f, 1);
  Color props = Color(0.6f, 0.5f, 0.4f, 1), propAccent = Color(0.9f, 0.7f, 0.3f, 1);
  Color dark = Color(0.02f, 0.02f, 0.03f, 1);

  static void Describe(Fields<Palette>& f);
  const Color& operator[](PaletteRole role) const;
};

/// Colours the renderer on its object from a palette when it wakes: a sprite's tint, a mesh's own
/// material colour, or the colour of the dark around a room.
class PaletteColor : public Component {
 public:
  std::shared_ptr<const Palette> palette;
  PaletteRole role = PaletteRole::Props;

  static void Describe(Fields<PaletteColor>& f);
  void Awake() override { Apply(); }
  /// Colours the renderer again (after the palette or role changed).
  void Apply();
};
