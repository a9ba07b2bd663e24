/*
 * Turns the enabled light components into the plain values that lit meshes are shaded with.
 * Current() starts from complete defaults and then overrides the directional and ambient parts
 * independently, so a scene with just one kind keeps the default for the other.
 */
#include "platform/render/Light.h"

#include "platform/content/Fields.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"

namespace {
Color Scaled(const Color& c, float k) { return Color(c.r * k, c.g * k, c.b * k, 1); }
}  // namespace

void DirectionalLight::Describe(Fields<DirectionalLight>& f) {
  f("color", &DirectionalLight::color);
  f("intensity", &DirectionalLight::intensity);
}

void AmbientLight::Describe(Fields<AmbientLight>& f) {
  f("color", &AmbientLight::color);
  f("intensity", &AmbientLight::intensity);
}

SceneLighting SceneLighting::Current() {
  SceneLighting out{Vector3(0.3f, 1.0f, -0.45f).normalized(), Scaled(Color::white(), DirectionalLight::kDefaultIntensity),
                    Scaled(Color::white(), AmbientLight::kDefaultIntensity)};
  if (const DirectionalLight* l = DirectionalLight::First()) {
    // Forward is the way the light travels, so it is negated: a light pointing straight down gives
    // (0, 1, 0).
    out.towardLight = -l->transform().forward();
    out.light = Scaled(l->color, l->intensity);
  }
  if (const AmbientLight* a = AmbientLight::First()) out.ambient = Scaled(a->color, a->intensity);
  return out;
}

REGISTER_COMPONENT(DirectionalLight, "DirectionalLight");
REGISTER_COMPONENT(AmbientLight, "AmbientLight");
