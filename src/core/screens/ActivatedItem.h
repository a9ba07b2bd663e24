#pragma once
// Base of the objects the hero uses by standing next to them and pressing the shot button (the home
// objects, the floor exits). Activating plays the interact sound and tells the item's listeners.
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Brimvault {

class ActivatedItem : public Component {
 public:
  using ActivateItemHandler = Event<ActivatedItem*>;
  ActivateItemHandler OnItemActivated;

  virtual void Activate();
  /// The interact sound alone.
  void MakeActivateSound();
  /// Tells the listeners without the sound.
  void NotifyAboutActivating();

  static void Describe(Fields<ActivatedItem>&) {}
};

}  // namespace Brimvault
