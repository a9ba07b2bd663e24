#pragma once
// A pile of coins; `count` is its value. Collecting it is still to come.
#include "platform/content/Fields.h"
#include "platform/core/Component.h"

class CollectableObjectKMF : public Component {
 public:
  int count = 0;

  static void Describe(Fields<CollectableObjectKMF>& f) { f("count", &CollectableObjectKMF::count); }
};
