#pragma once
// A hit flash: the material goes from white to red and back over flickDuration. A new flash starts again
// from white; switching the object off puts the colour back.
#include <memory>

#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"

class Material;

class CharacterHit : public Component {
 public:
  std::shared_ptr<Material> material;
  float flickDuration = 1;
  Color defColor = Color::white();
  Color redColor = Color::red();

  void OnDisable() override;
  void Flick();
  void Stop();

  static void Describe(Fields<CharacterHit>& f) {
    f("material", &CharacterHit::material);
    f("flickDuration", &CharacterHit::flickDuration);
    f.Bind("Flick", &CharacterHit::Flick);
  }

 private:
  Routine FlickAsync();
  void Paint(const Color& color);
};
