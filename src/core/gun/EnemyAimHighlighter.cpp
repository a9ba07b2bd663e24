/*
 * Glides the aim marker onto the point given to Activate, and hides it once that point is gone or
 * SaveMeSystem is active. Activate takes over the point's scale at once and leaves the position to
 * Update.
 */
#include "core/gun/EnemyAimHighlighter.h"

#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "progression/SaveMeSystem.h"

namespace Brimvault::Enemies {

void EnemyAimHighlighter::Activate(Transform* point) {
  target = point;
  // The target is already cleared here, so a marker still showing is hidden by its next Update.
  if (!point) return;
  transform().SetLocalScale(point->lossyScale());
  gameObject().SetActive(true);
}

void EnemyAimHighlighter::Update() {
  // Its enemy destroyed, the marker would stay over nothing.
  if (!target) {
    Deactivate();
    return;
  }
  // Closes a share of the remaining gap each frame: at a share of 0.25, a gap of 8 shrinks to 6,
  // then 4.5.
  myTransform->SetPosition(Vector3::Lerp(myTransform->position(), target->position(), Time::deltaTime() * smoothing));
  if (SaveMeSystem::isActive) Deactivate();
}

}  // namespace Brimvault::Enemies

REGISTER_COMPONENT(Brimvault::Enemies::EnemyAimHighlighter, "EnemyAimHighlighter");
