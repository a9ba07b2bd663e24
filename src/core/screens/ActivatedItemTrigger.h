#pragma once
// The trigger zone under an interactable object: while the hero stands in it, the shot button activates
// the object. The zone itself is still to come; the input already tracks which zone the hero is in.
#include "platform/core/Component.h"

class ActivatedItemTrigger : public Component {};
