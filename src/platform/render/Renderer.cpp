/*
 * Keeps the list of enabled renderers, each of which remembers its own slot, and gives out
 * materials and world bounds. OnEnable appends, OnDisable empties the slot, and Compact closes the
 * gaps and rewrites the slots.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/Matrix4x4.h"

namespace {
// Renderers in the order they were enabled. A disable leaves a hole, filled in by the next compaction,
// so the order holds and neither call searches the list.
struct EnabledList {
  std::vector<Ref<Renderer>> entries;
  std::size_t holes = 0;
};
EnabledList& Registry() {
  static EnabledList list;
  return list;
}
}  // namespace

const std::shared_ptr<Material>& Renderer::material() {
  if (!ownMaterial_) {
    material_ = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>("Default");
    // The suffix is added once, so a copy of a copy does not collect several.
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

void Renderer::OnEnable() {
  EnabledList& list = Registry();
  // Limits growth when nothing calls Live(): 65 holes among 129 entries compact, 65 among 130 do
  // not.
  if (list.holes > 64 && list.holes * 2 > list.entries.size()) Compact();
  listIndex_ = list.entries.size();
  list.entries.emplace_back(this);
}

void Renderer::OnDisable() {
  EnabledList& list = Registry();
  // A renderer that is not listed has the largest index, fails the range test and adds no hole.
  if (listIndex_ < list.entries.size() && list.entries[listIndex_].Get() == this) {
    list.entries[listIndex_].Reset();
    ++list.holes;
  }
  listIndex_ = static_cast<std::size_t>(-1);
}

void Renderer::Compact() {
  EnabledList& list = Registry();
  std::size_t kept = 0;
  for (const Ref<Renderer>& ref : list.entries) {
    Renderer* r = ref.Get();  // null for a hole, or for a renderer freed without a disable (runtime torn down)
    if (!r) continue;
    r->listIndex_ = kept;
    // Moving entries down in place works because kept never passes the entry being read.
    list.entries[kept++] = ref;
  }
  list.entries.resize(kept);
  list.holes = 0;
}

std::vector<Renderer*> Renderer::Live() {
  Compact();
  const EnabledList& list = Registry();
  std::vector<Renderer*> out;
  out.reserve(list.entries.size());
  for (const Ref<Renderer>& ref : list.entries) {
    Renderer* r = ref.Get();
    if (r->isActiveAndEnabled()) out.push_back(r);
  }
  return out;
}

Bounds MeshRenderer::bounds() const {
  const MeshFilter* filter = GetComponent<MeshFilter>();
  if (!filter || !filter->mesh) return Renderer::bounds();
  const Bounds local = filter->mesh->bounds();
  const Transform& t = transform();
  const Matrix4x4 m = Matrix4x4::TRS(t.position(), t.rotation(), t.lossyScale());
  Bounds out(m.MultiplyPoint3x4(local.center), Vector3());
  // The bits of i pick the corner: 5 is max x, min y, max z. All eight are needed, since rotation
  // can make any of them the outermost.
  for (int i = 0; i < 8; ++i) {
    const Vector3 corner(i & 1 ? local.max().x : local.min().x, i & 2 ? local.max().y : local.min().y,
                         i & 4 ? local.max().z : local.min().z);
    out.Encapsulate(m.MultiplyPoint3x4(corner));
  }
  return out;
}
