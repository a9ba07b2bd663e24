#pragma once
// The trigger zone under an interactable object: while the hero stands in it, the shot button becomes an
// activate button whose press activates the object. Zones may overlap: each stays subscribed until the
// hero leaves it, so one press activates every item whose zone the hero is in.
//
// A zone switched off with the hero inside gets no exit notice, so it undoes its mark and its
// subscription itself when it is disabled.
#include "platform/content/Fields.h"
#include "platform/core/Component.h"

class InputControl;
namespace Brimvault {
class ActivatedItem;
}

class ActivatedItemTrigger : public Component {
 public:
  void Awake() override;
  void OnDisable() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  /// Activates the item above this zone.
  void Activate();
  bool isListening() const { return static_cast<bool>(listeningTo_); }

  static void Describe(Fields<ActivatedItemTrigger>&) {}

 private:
  void Leave();

  Ref<Brimvault::ActivatedItem> item;
  Ref<InputControl> listeningTo_;
};
