#pragma once
// Tints every renderer of its object and children through each renderer's own material (the enemies'
// poison status uses it); white is no tint.
#include <memory>
#include <vector>

#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"

class Material;
class Renderer;

class MaterialColorizer : public Component {
 public:
  std::vector<Ref<Renderer>> renderers;

  void Awake() override;

  void SetColor(const Color& color);
  void ResetColor() { SetColor(Color::white()); }
  static void SetColorOfMaterial(Material& material, const Color& color);

  static void Describe(Fields<MaterialColorizer>&) {}
};
