/*
 * Runs a poisoning as a tint routine plus effects on their own timers. StartPoison restarts the
 * tint, but on a living enemy each call adds another effect and another pending damage effect.
 */
#include "enemies/PoisonController.h"

#include "core/effects/MaterialColorizer.h"
#include "enemies/Enemy.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"

void PoisonController::Awake() {
  colorizer = GetComponentInChildren<MaterialColorizer>(true);
  baseEnemy = GetComponent<Enemy>();
}

void PoisonController::StartPoison(float duration) {
  // Stored before the routine starts, because PoisonAsync reads its wait from this field.
  poisonDuration = duration;
  // Ends the earlier wait, which would otherwise remove the new tint too soon: 3 s of poison,
  // renewed for 3 s at second 2, stays tinted until second 5.
  StopRoutine("PoisonAsync");
  StartRoutine("PoisonAsync", PoisonAsync());
  ShowFX(duration);
}

Routine PoisonController::PoisonAsync() {
  if (colorizer) colorizer->SetColor(poisonColor);
  co_await Seconds{poisonDuration};
  if (colorizer) colorizer->ResetColor();
}

void PoisonController::ShowFX(float duration) {
  if (!baseEnemy || !baseEnemy->isAlive()) return;
  if (fxPref) {
    fx = Instantiate(*fxPref, transform().position(), transform().rotation(), &transform());
    // Each copy has its own timer, so overwriting fx on a new poisoning leaves none behind.
    Destroy(fx, duration);
  }
  // One pending call per poisoning: two in a row make two damage effects.
  Invoke("CreateDamageFX", duration, [this] { CreateDamageFX(); });
}

void PoisonController::CreateDamageFX() {
  if (fxDamagePref) Instantiate(*fxDamagePref, transform().position(), transform().rotation());
}

void PoisonController::Stop() {
  if (colorizer) colorizer->ResetColor();
  CancelInvoke("CreateDamageFX");
}

REGISTER_COMPONENT(PoisonController, "PoisonController");
