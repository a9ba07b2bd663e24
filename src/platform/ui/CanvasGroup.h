#pragma once
// Fades and gates a whole subtree: its alpha multiplies every graphic below it, and it can stop the
// subtree from taking pointers or from being interactable. Nested groups multiply unless a group ignores
// its parents.
#include "platform/ui/UiBehaviour.h"

class CanvasGroup : public UiBehaviour {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  static void Describe(Fields<CanvasGroup>& f);
  unsigned roles() const override { return kCanvasGroup; }
};
