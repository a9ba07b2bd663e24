/*
 * Ties the hero's presence in a zone to the shared input: entering marks the zone and subscribes
 * to the activate click, and leaving or being disabled undoes both through Leave. listeningTo_
 * remembers which input was subscribed to, so the undoing reaches that same object and a repeated
 * Leave does nothing.
 */
#include "core/screens/ActivatedItemTrigger.h"

#include "core/input/InputControl.h"
#include "core/screens/ActivatedItem.h"
#include "platform/content/TypeRegistry.h"
#include "platform/physics/Collider.h"

REGISTER_COMPONENT(ActivatedItemTrigger, "ActivatedItemTrigger");

namespace {
constexpr const char* kPlayerTag = "Player";
}

void ActivatedItemTrigger::Awake() { item = GetComponentInParent<Brimvault::ActivatedItem>(); }

void ActivatedItemTrigger::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag(kPlayerTag)) return;
  InputControl* input = InputControl::instance.Get();
  if (!input) return;
  input->SetActivatingZone(true, this);
  if (listeningTo_.Get() == input) return;  // a second "Player" collider of the hero
  // The current input may not be the one subscribed to earlier, so the subscription moves over and
  // only one input drives the zone.
  if (InputControl* old = listeningTo_.Get()) old->OnActivateClick.Remove(this, &ActivatedItemTrigger::Activate);
  input->OnActivateClick.Add(this, &ActivatedItemTrigger::Activate);
  listeningTo_ = input;
}

void ActivatedItemTrigger::OnTriggerExit(Collider& other) {
  if (other.CompareTag(kPlayerTag)) Leave();
}

void ActivatedItemTrigger::OnDisable() { Leave(); }

void ActivatedItemTrigger::Leave() {
  InputControl* input = listeningTo_.Get();
  if (!input) return;
  input->SetActivatingZone(false, this);
  input->OnActivateClick.Remove(this, &ActivatedItemTrigger::Activate);
  listeningTo_ = nullptr;
}

void ActivatedItemTrigger::Activate() { item->Activate(); }
