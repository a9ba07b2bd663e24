#pragma once
// Lets the keyboard and the pad press a button: Return, or the pad's "A" (Space on the keyboard), clicks
// it while it is interactable and nothing covers its centre, so a popup over a screen takes the key from
// the screen's button beneath. One press clicks at most one button.
#include "platform/ui/UiBehaviour.h"

class SubmitKey : public UiBehaviour {
 public:
  static void Describe(Fields<SubmitKey>&) {}
  unsigned roles() const override { return 0; }
  void Update() override;
};
