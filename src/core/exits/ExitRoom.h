#pragma once
// The floor exit in the exit room. So far it marks the room as the exit (the minimap shows it); using
// it once the floor is clear, with the transit tube, is still to come.
#include "core/screens/ActivatedItem.h"

class ExitRoom : public Brimvault::ActivatedItem {
 public:
  static void Describe(Fields<ExitRoom>& f) { f.Inherit<ActivatedItem>(); }
};
