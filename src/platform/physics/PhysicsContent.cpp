// Physics as content: bodies and colliders by name, and layer names in object entries.
#include "platform/content/ContentLoader.h"
#include "platform/content/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"

// Makes the physics components available to content: the Describe methods tie field names to
// getter and setter pairs, the registrations give the types their names, and a start-up hook lends
// the content loader the layer lookup. Fields are bound to setters rather than to raw members, so
// a loaded value takes the same path as one set from code.
void Rigidbody::Describe(Fields<Rigidbody>& f) {
  f.Property("mass", &Rigidbody::mass, &Rigidbody::SetMass);
  f.Property("drag", &Rigidbody::drag, &Rigidbody::SetDrag);
  f.Property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::SetAngularDrag);
  f.Property("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity);
  f.Property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetIsKinematic);
  f.Property("constraints", &Rigidbody::constraints, &Rigidbody::SetConstraints);
}

void Collider::Describe(Fields<Collider>& f) {
  f.Property("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger);
  f.Property("center", &Collider::center, &Collider::SetCenter);
}

void BoxCollider::Describe(Fields<BoxCollider>& f) {
  // Brings in isTrigger and center, so a field added to Collider::Describe reaches all three
  // shapes.
  f.Inherit<Collider>();
  f.Property("size", &BoxCollider::size, &BoxCollider::SetSize);
}

void SphereCollider::Describe(Fields<SphereCollider>& f) {
  f.Inherit<Collider>();
  f.Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
}

void CapsuleCollider::Describe(Fields<CapsuleCollider>& f) {
  f.Inherit<Collider>();
  f.Property("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius);
  f.Property("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight);
  f.Property("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection);
}

REGISTER_COMPONENT(Rigidbody, "Rigidbody");
REGISTER_COMPONENT(BoxCollider, "BoxCollider");
REGISTER_COMPONENT(SphereCollider, "SphereCollider");
REGISTER_COMPONENT(CapsuleCollider, "CapsuleCollider");

namespace {
// The constant exists for its initialiser, which installs the lookup during static initialisation.
// NameToLayer gives a negative number for an unknown name.
const bool kLayerNames = [] {
  ContentLoader::layerByName = [](const std::string& name) { return LayerMask::NameToLayer(name); };
  return true;
}();
}  // namespace
