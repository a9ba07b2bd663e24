/*
 * Keeps a material's properties by name. The main colour names and "_MainTex" map to public
 * fields, while other colours and floats go into small lists searched from the front. A setter
 * overwrites an existing entry or appends a new one, so a name occurs at most once when added this
 * way.
 */
#include "platform/render/Material.h"

#include "platform/core/Log.h"

namespace {
// Both names reach the same field: setting "_TintColor" also changes what "_Color" returns.
bool IsMainColor(std::string_view p) { return p == "_Color" || p == "_TintColor"; }

template <class T>
T* Find(std::vector<std::pair<std::string, T>>& list, std::string_view name) {
  // The returned pointer leads into the list, so it must be used before anything is appended.
  for (auto& [k, v] : list) {
    if (k == name) return &v;
  }
  return nullptr;
}
template <class T>
const T* Find(const std::vector<std::pair<std::string, T>>& list, std::string_view name) {
  for (const auto& [k, v] : list) {
    if (k == name) return &v;
  }
  return nullptr;
}
}  // namespace

void Material::SetColor(std::string_view property, const Color& value) {
  if (IsMainColor(property)) {
    color = value;
  } else if (Color* c = Find(colors_, property)) {
    *c = value;
  } else {
    colors_.emplace_back(std::string(property), value);
  }
}

Color Material::GetColor(std::string_view property) const {
  if (IsMainColor(property)) return color;
  const Color* c = Find(colors_, property);
  return c ? *c : Color::clear();
}

bool Material::HasColor(std::string_view property) const { return IsMainColor(property) || Find(colors_, property); }

void Material::SetTextureOffset(std::string_view property, Vector2 offset) {
  if (property == "_MainTex") mainTextureOffset = offset;
  else Log::Warning("Material '{}' has no texture '{}'", name, property);
}

Vector2 Material::GetTextureOffset(std::string_view property) const {
  return property == "_MainTex" ? mainTextureOffset : Vector2();
}

void Material::SetTextureScale(std::string_view property, Vector2 scale) {
  if (property == "_MainTex") mainTextureScale = scale;
  else Log::Warning("Material '{}' has no texture '{}'", name, property);
}

void Material::SetFloat(std::string_view property, float value) {
  if (float* f = Find(floats_, property)) *f = value;
  else floats_.emplace_back(std::string(property), value);
}

float Material::GetFloat(std::string_view property) const {
  const float* f = Find(floats_, property);
  // A missing float reads as 0, the same as one stored as 0.
  return f ? *f : 0.0f;
}
