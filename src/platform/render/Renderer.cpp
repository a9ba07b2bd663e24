#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/Matrix4x4.h"

namespace {
std::vector<Ref<Renderer>>& Registry() {
  static std::vector<Ref<Renderer>> list;
  return list;
}
}  // namespace

const std::shared_ptr<Material>& Renderer::material() {
  if (!ownMaterial_) {
    material_ = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>("Default");
    if (!material_->name.ends_with(" (Instance)")) material_->name += " (Instance)";
    ownMaterial_ = true;
  }
  return material_;
}

void Renderer::SetMaterial(std::shared_ptr<Material> m) {
  material_ = std::move(m);
  ownMaterial_ = false;
}

Bounds Renderer::bounds() const { return Bounds(transform().position(), Vector3()); }

void Renderer::OnEnable() { Registry().emplace_back(this); }

void Renderer::OnDisable() {
  auto& list = Registry();
  // Enables and disables come in bursts (rooms switching on and off): search from the newest end.
  for (std::size_t i = list.size(); i-- > 0;) {
    if (list[i].Get() == this) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

std::vector<Renderer*> Renderer::Live() {
  auto& list = Registry();
  std::vector<Renderer*> out;
  out.reserve(list.size());
  bool dead = false;
  for (const Ref<Renderer>& ref : list) {
    Renderer* r = ref.Get();
    if (!r) {
      dead = true;  // freed without a disable (the runtime was torn down)
      continue;
    }
    if (r->isActiveAndEnabled()) out.push_back(r);
  }
  if (dead) std::erase_if(list, [](const Ref<Renderer>& r) { return !r; });
  return out;
}

Bounds MeshRenderer::bounds() const {
  const MeshFilter* filter = GetComponent<MeshFilter>();
  if (!filter || !filter->mesh) return Renderer::bounds();
  const Bounds local = filter->mesh->bounds();
  const Transform& t = transform();
  const Matrix4x4 m = Matrix4x4::TRS(t.position(), t.rotation(), t.lossyScale());
  Bounds out(m.MultiplyPoint3x4(local.center), Vector3());
  for (int i = 0; i < 8; ++i) {
    const Vector3 corner(i & 1 ? local.max().x : local.min().x, i & 2 ? local.max().y : local.min().y,
                         i & 4 ? local.max().z : local.min().z);
    out.Encapsulate(m.MultiplyPoint3x4(corner));
  }
  return out;
}
