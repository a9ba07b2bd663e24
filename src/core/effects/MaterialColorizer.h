#pragma once
// Tints every renderer of its object and children, each on its own material copy, so the tint stays on
// this object (the poison status colours an enemy with it).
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
