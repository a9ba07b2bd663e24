#pragma once
// A diagnostic for unattended runs: logs every change of the live bullets' state (hidden, flying, lying)
// and every turn in flight, with where it happened. Placed only in test scenes.
#include <array>

#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Brimvault {

class Bullet;

class BulletTracer : public Component {
 public:
  void LateUpdate() override;

  static void Describe(Fields<BulletTracer>&) {}

 private:
  enum class State { Unknown, Hidden, Flying, Lying };
  struct Seen {
    Ref<Bullet> bullet;
    State state = State::Unknown;
    float yaw = 0;
  };
  std::array<Seen, 2> seen_;
};

}  // namespace Brimvault
