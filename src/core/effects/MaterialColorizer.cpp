/*
 * Gathers the renderers once at Awake and writes the colour to each one's _Color. Renderers added
 * below the object later are not tinted until Awake's list is rebuilt, and ones gone since are
 * skipped.
 */
#include "core/effects/MaterialColorizer.h"

#include "platform/content/TypeRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

void MaterialColorizer::Awake() {
  renderers.clear();
  for (Renderer* r : GetComponentsInChildren<Renderer>(true)) renderers.emplace_back(r);
}

void MaterialColorizer::SetColor(const Color& color) {
  for (const Ref<Renderer>& r : renderers) {
    if (r) SetColorOfMaterial(*r->material(), color);
  }
}

void MaterialColorizer::SetColorOfMaterial(Material& material, const Color& color) { material.SetColor("_Color", color); }

REGISTER_COMPONENT(MaterialColorizer, "MaterialColorizer");
