/*
 * Holds the setup that physics tests share. The constructor loads the settings and then adds the
 * world; a test places an object with Make, gives it a shape with Box or Sphere and adds a Body if
 * it should move. All recorders attached with Record append to the one notices list, so Take also
 * shows the order of notices across objects.
 */
#pragma once
// A headless runtime with a physics world and helpers that build bodies, colliders and notice recorders.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/Headless.h"

/// Writes every notice it receives as "Kind:other object".
class NoticeRecorder : public Component {
 public:
  // Not owned. While it is null, notices are dropped.
  std::vector<std::string>* sink = nullptr;
  std::string label;
  void OnTriggerEnter(Collider& other) override { Record("Enter", other); }
  void OnTriggerStay(Collider& other) override { Record("Stay", other); }
  void OnTriggerExit(Collider& other) override { Record("Exit", other); }
  void OnCollisionEnter(Collision& c) override { Record("CollisionEnter", *c.collider); }
  void OnCollisionExit(Collision& c) override { Record("CollisionExit", *c.collider); }

 private:
  void Record(const char* kind, Collider& other) {
    // With label "a:" an enter notice about an object named wall becomes "a:Enter:wall".
    if (sink) sink->push_back(label + kind + ":" + other.gameObject().name);
  }
};

class PhysicsTest : public HeadlessTest {
 protected:
  PhysicsTest() {
    // The macro has to be a string literal, since it is joined to the file name at compile time.
    PhysicsSettings::Load(BRIMVAULT_CONTENT_DIR "/physics.json");
    world = &runtime->AddSubsystem<PhysicsWorld>();
  }

  static GameObject* Make(const std::string& name, const Vector3& position, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent ? &parent->transform() : nullptr);
    go->transform().SetPosition(position);
    return go;
  }
  static BoxCollider* Box(GameObject* go, const Vector3& size = Vector3::one(), bool trigger = false) {
    auto* c = go->AddComponent<BoxCollider>();
    c->SetSize(size);
    c->SetIsTrigger(trigger);
    return c;
  }
  static SphereCollider* Sphere(GameObject* go, float radius = 0.5f, bool trigger = false) {
    auto* c = go->AddComponent<SphereCollider>();
    c->SetRadius(radius);
    c->SetIsTrigger(trigger);
    return c;
  }
  // Gravity is off unless asked for, so a body stays put until the test moves it.
  static Rigidbody* Body(GameObject* go, bool kinematic = false, bool gravity = false) {
    auto* b = go->AddComponent<Rigidbody>();
    b->SetIsKinematic(kinematic);
    b->SetUseGravity(gravity);
    return b;
  }
  NoticeRecorder* Record(GameObject* go, const std::string& label = "") {
    auto* r = go->AddComponent<NoticeRecorder>();
    r->sink = &notices;
    r->label = label;
    return r;
  }
  /// The notices since the last call.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    // The swap empties the list but leaves the vector itself in place, which the recorders' sink
    // pointers rely on.
    out.swap(notices);
    return out;
  }

  PhysicsWorld* world = nullptr;
  std::vector<std::string> notices;
};
