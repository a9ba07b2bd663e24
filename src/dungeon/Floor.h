#pragma once
// A room's floor: a quad of the room's size built at run time, with a thin box to stand on.
#include <memory>

#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "progression/LevelSetting.h"

class BoxCollider;
class Material;
class MeshFilter;
class MeshRenderer;

class Floor : public Component {
 public:
  Ref<BoxCollider> col;
  Ref<MeshFilter> mf;
  Ref<MeshRenderer> mr;
  std::shared_ptr<Material> mat;

  void Awake() override;
  /// Lays a w x d floor (size.x, size.z) in a material of the setting; the texture starts at a random
  /// whole sixteenth.
  void init(const Vector3& size, LevelSetting setting);

  static void Describe(Fields<Floor>& f);
};

/// The dark frame over a room: it reaches 4 units beyond each side.
class FadedCeiling : public Component {
 public:
  void init(const Vector3& size) { transform().SetLocalScale({size.x + 8, size.z + 8, 1}); }

  static void Describe(Fields<FadedCeiling>&) {}
};
