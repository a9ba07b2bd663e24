#pragma once
// The analytics facade: the app-session counters the gun feeds.
#include "platform/content/Fields.h"
#include "platform/core/Component.h"

namespace TarrowickGD {

class BrimvaultAnalitycs : public Component {
 public:
  static inline Ref<BrimvaultAnalitycs> instance;
  static inline bool isInitialized = false;
  int shotsDone = 0;

  void Awake() override;
  void OnDestroy() override;
  void ShotDone() { ++shotsDone; }

  static void Describe(Fields<BrimvaultAnalitycs>&) {}
};

}  // namespace TarrowickGD
