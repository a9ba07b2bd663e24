/*
 * Registers the component and binds its twelve material lists to the content fields; the lookups
 * by setting are in the header.
 */
#include "dungeon/VisualSetting.h"

#include "platform/content/TypeRegistry.h"

REGISTER_COMPONENT(VisualSetting, "VisualSetting");

// Each list is bound under its own member name. A list bound to the wrong member would still
// compile, as all twelve have the same type, and would dress rooms in another setting's materials.
void VisualSetting::Describe(Fields<VisualSetting>& f) {
  f("labWallMaterials", &VisualSetting::labWallMaterials);
  f("libraryWallMaterials", &VisualSetting::libraryWallMaterials);
  f("sewerageWallMaterials", &VisualSetting::sewerageWallMaterials);
  f("cyberWallMaterials", &VisualSetting::cyberWallMaterials);
  f("labFloorMaterials", &VisualSetting::labFloorMaterials);
  f("libraryFloorMaterials", &VisualSetting::libraryFloorMaterials);
  f("sewerageFloorMaterials", &VisualSetting::sewerageFloorMaterials);
  f("cyberFloorMaterials", &VisualSetting::cyberFloorMaterials);
  f("labInnerWallMaterials", &VisualSetting::labInnerWallMaterials);
  f("libraryInnerWallMaterials", &VisualSetting::libraryInnerWallMaterials);
  f("sewerageInnerWallMaterials", &VisualSetting::sewerageInnerWallMaterials);
  f("cyberInnerWallMaterials", &VisualSetting::cyberInnerWallMaterials);
}
