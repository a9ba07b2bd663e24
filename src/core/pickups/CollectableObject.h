#pragma once
// Base of the pick-ups: it makes its own trigger sphere and body, lies under the active room, may be
// tossed when it starts, and is collected when the hero's body touches it while the hero lives and no
// last chance runs (a touch refused then counts again on a later step).
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace Brimvault {

class CollectableObject : public Component {
 public:
  float radius = 0.5f;
  bool usePhysics = false;
  float forcePower = 1;
  float verticalForce = 0.5f;
  std::shared_ptr<const AudioClip> sfxCollect;
  Ref<GameObject> fxCollectPref;
  Ref<Rigidbody> rb;
  bool isCollected = false;

  void Awake() override;
  void Start() override;
  void OnTriggerEnter(Collider& other) override { TryCollect(other); }
  void OnTriggerStay(Collider& other) override { TryCollect(other); }

  /// The trigger sphere and the body.
  virtual void Initialize();
  /// Lies under the active room, when there is one.
  virtual void Parented();
  virtual void Collect();

  static void Describe(Fields<CollectableObject>& f);

 private:
  void TryCollect(Collider& other);
};

}  // namespace Brimvault
