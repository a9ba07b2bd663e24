/*
 * Drives the saturation of the SaturationEffect on the same object between 0 and 1, one step a
 * frame. A new fade stops the running one and sets out from the value reached, so the direction
 * can change midway without a jump.
 */
#include "core/camera/CameraSaturationControl.h"

#include "platform/content/TypeRegistry.h"
#include "platform/core/Time.h"
#include "platform/render/SaturationEffect.h"

REGISTER_COMPONENT(CameraSaturationControl, "CameraSaturationControl");

void CameraSaturationControl::Awake() {
  if (!instance.Claim(*this)) return;
  curves = GetComponent<SaturationEffect>();
}

void CameraSaturationControl::OnEnable() {
  if (curves) curves->saturation = 1;
}

float CameraSaturationControl::saturation() const { return curves ? curves->saturation : 1; }

void CameraSaturationControl::Fade() { StartFade(0); }
void CameraSaturationControl::Unfade() { StartFade(1); }

void CameraSaturationControl::StartFade(float to) {
  StopAllRoutines();
  StartRoutine("WorkAsync", WorkAsync(to));
}

Routine CameraSaturationControl::WorkAsync(float to) {
  if (!curves) co_return;
  const float from = curves->saturation;
  float t = 0;
  while (t < 1) {
    // Fading from 1 to 0, t = 0.25 gives 0.75. The last step may overshoot t = 1, so the exact
    // target is written after the loop.
    curves->saturation = from + (to - from) * t;
    t += Time::deltaTime() / fadeDuration;
    co_await NextFrame{};
    if (!curves) co_return;
  }
  curves->saturation = to;
}
