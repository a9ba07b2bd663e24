/*
 * Once a frame, compares both of the manager's live bullets with a remembered snapshot and logs
 * only the differences, so a bullet at rest adds no lines.
 */
#include "core/bullets/BulletTracer.h"

#include <cmath>

#include "core/bullets/Bullet.h"
#include "core/bullets/BulletManager.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/Log.h"

namespace Brimvault {

namespace {
// Indexed by the numeric State values, so the order of the names must match that enum.
const char* Name(int state) {
  static const char* names[] = {"unknown", "hidden", "flying", "lying"};
  return names[state];
}
}  // namespace

void BulletTracer::LateUpdate() {
  if (!BulletManager::instance) return;
  const auto& live = BulletManager::instance->currentBullets();
  for (std::size_t i = 0; i < live.size(); ++i) {
    Seen& s = seen_[i];
    Bullet* b = live[i].Get();
    if (!b) continue;
    // A replaced bullet starts from Unknown, which no computed state equals, so its first frame is
    // logged even if the old one was in the same state.
    if (s.bullet.Get() != b) s = Seen{b, State::Unknown, 0};
    const State now = !b->isActive() ? State::Hidden : (b->isShooting ? State::Flying : State::Lying);
    const Vector3 p = b->transform().position();
    const float yaw = b->transform().eulerAngles().y;
    if (now != s.state) {
      Log::Info("BulletTracer: bullet {} {} at ({:.2f}, {:.2f}, {:.2f})", i, Name(static_cast<int>(now)), p.x, p.y, p.z);
    } else if (now == State::Flying && std::fabs(Mathf::DeltaAngle(s.yaw, yaw)) > 1) {
      Log::Info("BulletTracer: bullet {} turned to yaw {:.0f} at ({:.2f}, {:.2f}, {:.2f})", i, yaw, p.x, p.y, p.z);
    }
    // Refreshed every frame, so a turn is measured against the previous frame.
    s.state = now;
    s.yaw = yaw;
  }
}

}  // namespace Brimvault

REGISTER_COMPONENT(Brimvault::BulletTracer, "BulletTracer");
