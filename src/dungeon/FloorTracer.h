#pragma once
// A diagnostic for unattended runs: logs the generated floor's rooms and corridors and how the floor
// came out, so that runs with one seed can be compared.
#include "platform/content/Fields.h"
#include "platform/core/Component.h"

class FloorTracer : public Component {
 public:
  void Start() override;
  void OnDestroy() override;

  static void Describe(Fields<FloorTracer>&) {}

 private:
  void onFinished();
  bool subscribed_ = false;
};
