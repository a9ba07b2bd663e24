/*
 * Keeps each object's local pose as the source of truth and derives its world pose on demand.
 * Setters store local values and call MarkDirty, which flags the subtree; world getters go through
 * UpdateWorld, which recomputes from the parent down only when flagged. The tree links live either
 * in the parent's child list or, for a root, in its scene's root list, and SetParent and
 * ReplaceWith must keep those lists, the parent pointers and the owning scene in step.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace {
// An axis with zero scale gives 0 instead of infinity or NaN, so a coordinate flattened by a
// parent cannot be recovered.
Vector3 SafeDivide(const Vector3& v, const Vector3& s) {
  return {s.x != 0 ? v.x / s.x : 0.0f, s.y != 0 ? v.y / s.y : 0.0f, s.z != 0 ? v.z / s.z : 0.0f};
}
}  // namespace

Transform::~Transform() = default;

void Transform::MarkDirty() {
  ++changeEpoch_;
  // Both flags must be set to stop here: if hasChanged was cleared since the last change, the walk
  // runs again. A dirty parent has no clean child, because UpdateWorld cleans the parent first.
  if (worldDirty_ && hasChanged) return;  // the subtree is already marked
  worldDirty_ = true;
  hasChanged = true;
  OnWorldChanged();
  for (Transform* c : children_) c->MarkDirty();
}

void Transform::UpdateWorld() const {
  if (!worldDirty_) return;
  if (parent_) {
    parent_->UpdateWorld();
    worldRotation_ = parent_->worldRotation_ * localRotation_;
    worldScale_ = Vector3::Scale(parent_->worldScale_, localScale_);
    // With an unrotated parent at x = 10 and scale 2, a local x of 1 lands at 10 + 2 * 1 = 12.
    worldPosition_ = parent_->worldPosition_ + parent_->worldRotation_ * Vector3::Scale(parent_->worldScale_, localPosition_);
  } else {
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
    worldPosition_ = localPosition_;
  }
  worldDirty_ = false;
}

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
  localRotation_ = q.normalized();
  MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  MarkDirty();
}

Vector3 Transform::position() const {
  UpdateWorld();
  return worldPosition_;
}
Quaternion Transform::rotation() const {
  UpdateWorld();
  return worldRotation_;
}
Vector3 Transform::lossyScale() const {
  UpdateWorld();
  return worldScale_;
}

void Transform::SetPosition(const Vector3& p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  MarkDirty();
}

void Transform::SetRotation(const Quaternion& q) {
  localRotation_ = (parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q).normalized();
  MarkDirty();
}

// Both local values are stored before the single MarkDirty, so OnWorldChanged does not see the new
// position with the old rotation.
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  localRotation_ = (parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q).normalized();
  MarkDirty();
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
  UpdateWorld();
  return worldPosition_ + worldRotation_ * Vector3::Scale(worldScale_, p);
}

// Undoes TransformPoint in reverse order: position, then rotation, then scale.
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  UpdateWorld();
  return SafeDivide(Quaternion::Inverse(worldRotation_) * (p - worldPosition_), worldScale_);
}

Vector3 Transform::TransformVector(const Vector3& v) const {
  UpdateWorld();
  return worldRotation_ * Vector3::Scale(worldScale_, v);
}

void Transform::Translate(const Vector3& delta, Space space) {
  SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& euler, Space space) {
  const Quaternion q = Quaternion::Euler(euler);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self) SetLocalRotation(localRotation_ * q);
  else SetRotation(q * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  const Quaternion q = Quaternion::AngleAxis(degrees, axis);
  SetPositionAndRotation(point + q * (position() - point), q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
  const Vector3 dir = target - position();
  // Closer than about 1e-6 units there is no usable direction, so the current rotation stays.
  if (dir.sqrMagnitude() > 1e-12f) SetRotation(Quaternion::LookRotation(dir, worldUp));
}

// Chooses by the current parent_, so a caller that relinks must fetch the old list before changing
// it. A root needs rootScene_ set.
std::vector<Transform*>& Transform::SiblingList() {
  if (parent_) return parent_->children_;
  return gameObject().rootScene_->roots_;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) throw std::out_of_range("Transform child out of bounds");
  return children_[static_cast<std::size_t>(index)];
}

// Takes the first child of each name and never backtracks: for "Arm/Hand", if the first Arm has no
// Hand, the result is null even when a second Arm has one. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const Transform* c : current->children_) {
      if (c->gameObject().name == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

// A transform counts as its own child here, which is how SetParent also refuses to parent an
// object to itself.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &other) return true;
  }
  return false;
}

int Transform::GetSiblingIndex() const {
  auto& list = const_cast<Transform*>(this)->SiblingList();
  return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void Transform::SetSiblingIndex(int index) {
  auto& list = SiblingList();
  list.erase(std::find(list.begin(), list.end(), this));
  // Clamped after the removal, so the index is the final place. For A in [A, B, C],
  // SetAsLastSibling passes 3, two remain, and 2 puts A at the end.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingList().size())); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(*this)) {
    Log::Error("Cannot put '{}' under its own descendant '{}'", gameObject().name, newParent->gameObject().name);
    return;
  }
  // The world pose and scene are read while the old links still hold; after the relink they would
  // be worked out from the new parent.
  const Vector3 wp = position();
  const Quaternion wr = rotation();
  const Vector3 ws = lossyScale();
  Scene* oldScene = gameObject().scene();

  auto& from = SiblingList();
  from.erase(std::find(from.begin(), from.end(), this));
  parent_ = newParent;
  ++hierarchyEpoch_;
  GameObject& go = gameObject();
  if (newParent) {
    newParent->children_.push_back(this);
    go.rootScene_ = nullptr;
  } else {
    // An object that loses its parent becomes the last root of the scene it was already in.
    go.rootScene_ = oldScene;
    oldScene->roots_.push_back(this);
  }
  // World scale 2 under a parent of scale 4 becomes local scale 0.5. When false, the local values
  // stay as they are and the object moves with its new parent.
  if (worldPositionStays) {
    if (newParent) {
      localRotation_ = (Quaternion::Inverse(newParent->rotation()) * wr).normalized();
      localPosition_ = newParent->InverseTransformPoint(wp);
      localScale_ = SafeDivide(ws, newParent->lossyScale());
    } else {
      localRotation_ = wr;
      localPosition_ = wp;
      localScale_ = ws;
    }
  }
  worldDirty_ = false;  // force the walk below
  hasChanged = false;
  MarkDirty();

  const bool prototype = go.scene() && go.scene()->kind() == Scene::Kind::Prototypes;
  std::function<void(Transform&)> mark = [&](Transform& t) {
    t.gameObject().prototype_ = prototype;
    for (Transform* c : t.children_) mark(*c);
  };
  // The flag is pushed through the whole subtree only when the move crosses into or out of the
  // prototype scene.
  if (go.prototype_ != prototype) mark(*this);
  OnParentChanged(worldPositionStays);
  // Comes last because whether the object is active can depend on the new parent, so links and
  // flags must already be settled.
  if (Runtime::Exists()) Runtime::Current().RefreshActive(go);
}

// Swaps in another transform with the same local pose, parent, children and place among its
// siblings. The old transform must be the first component, and it is deleted on return, so
// pointers to it become invalid.
void Transform::ReplaceWith(std::unique_ptr<Transform> replacement) {
  Transform* r = replacement.get();
  r->localPosition_ = localPosition_;
  r->localRotation_ = localRotation_;
  r->localScale_ = localScale_;
  r->parent_ = parent_;
  r->children_ = std::move(children_);
  for (Transform* c : r->children_) c->parent_ = r;
  ++hierarchyEpoch_;
  auto& siblings = SiblingList();
  std::replace(siblings.begin(), siblings.end(), this, r);
  GameObject& go = gameObject();
  go.transform_ = nullptr;
  go.components_.front().release();  // `this` is freed below, by the owner that is about to drop it
  go.components_.erase(go.components_.begin());
  std::unique_ptr<Transform> self(this);
  go.AttachTransform(std::move(replacement));
  r->MarkDirty();
}
