#pragma once
// Feeds the UI from the engine's input: each touch of the frame becomes a pointer sample with the same
// id and phase (the mouse, as finger 0, included). While no touch has id 0 the mouse is reported as
// hovering at its position, so elements under it light up; that starts once the mouse has been seen
// away from the origin or pressed, so a run without a mouse has no pointer sitting in the corner.
#include "platform/ui/PointerSource.h"

class InputPointerSource : public PointerSource {
 public:
  void ReadPointers(std::vector<PointerSample>& out) override;

 private:
  bool mouseSeen_ = false;
};
