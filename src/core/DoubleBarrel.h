#pragma once
// The gun that fires the two bullets. Firing is still to come; the input already sends it the shot press.
#include "platform/core/Component.h"

class DoubleBarrel : public Component {
 public:
  static inline Ref<DoubleBarrel> instance;
  static inline bool isInitialized = false;

  void Awake() override;
  void OnDestroy() override;
  void Shot();
};
