/*
 * Holds one material list per surface and setting and hands out the list that fits a given
 * setting. Awake claims the shared instance, through which walls reach the lists. The three
 * getters differ only in the lists they pass to Pick, which makes the choice.
 */
#pragma once
// The materials of each setting: walls, floors and inner walls. The newest one is the instance.
#include <memory>
#include <vector>

#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"
#include "platform/render/Material.h"
#include "progression/LevelSetting.h"

class VisualSetting : public Component {
 public:
  using Materials = std::vector<std::shared_ptr<Material>>;
  static inline SingleInstance<VisualSetting, InstancePolicy::NewestWins> instance;

  Materials labWallMaterials, libraryWallMaterials, sewerageWallMaterials, cyberWallMaterials;
  Materials labFloorMaterials, libraryFloorMaterials, sewerageFloorMaterials, cyberFloorMaterials;
  Materials labInnerWallMaterials, libraryInnerWallMaterials, sewerageInnerWallMaterials, cyberInnerWallMaterials;

  void Awake() override { instance.Claim(*this); }

  // Returns a reference into this component, so it must not outlive it. The list may be empty;
  // callers have to check before indexing.
  const Materials& getWallMaterialsForSetting(LevelSetting s) const {
    return Pick(s, labWallMaterials, cyberWallMaterials, libraryWallMaterials, sewerageWallMaterials);
  }
  const Materials& getFloorMaterialsForSetting(LevelSetting s) const {
    return Pick(s, labFloorMaterials, cyberFloorMaterials, libraryFloorMaterials, sewerageFloorMaterials);
  }
  const Materials& getInnerWallMaterialsForSetting(LevelSetting s) const {
    return Pick(s, labInnerWallMaterials, cyberInnerWallMaterials, libraryInnerWallMaterials, sewerageInnerWallMaterials);
  }

  static void Describe(Fields<VisualSetting>& f);

 private:
  // The order here is lab, cyber, library, sewerage, unlike the field declarations. Arguments in
  // another order would compile and silently mix up settings.
  static const Materials& Pick(LevelSetting s, const Materials& lab, const Materials& cyber, const Materials& library,
                               const Materials& sewerage) {
    switch (s) {
      case LevelSetting::cyber: return cyber;
      case LevelSetting::library: return library;
      case LevelSetting::sewerage: return sewerage;
      case LevelSetting::laboratory: break;
    }
    // Reached by laboratory and by a value outside the enumerators.
    return lab;
  }
};
