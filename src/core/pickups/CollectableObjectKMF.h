#pragma once
// A pile of coins; collected, it adds `count` to the run's main currency.
#include "core/pickups/CollectableObject.h"

class CollectableObjectKMF : public Brimvault::CollectableObject {
 public:
  int count = 0;

  void Collect() override;

  static void Describe(Fields<CollectableObjectKMF>& f) {
    f.Inherit<Brimvault::CollectableObject>();
    f("count", &CollectableObjectKMF::count);
  }
};
