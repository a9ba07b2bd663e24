#pragma once
// The poison status of an enemy: a tint for the poisoning's duration, an effect shown meanwhile and a
// damage effect when it ends. It deals no damage itself (the delayed hit does).
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"

class Enemy;
class MaterialColorizer;

class PoisonController : public Component {
 public:
  Color poisonColor{0, 1, 0, 1};
  /// Shown while poisoned, and made when the poison ends.
  Ref<GameObject> fxPref;
  Ref<GameObject> fxDamagePref;
  /// Found among the children when created; the enemy on the same object too.
  Ref<MaterialColorizer> colorizer;
  Ref<GameObject> fx;
  Ref<Enemy> baseEnemy;
  float poisonDuration = 0;

  void Awake() override;

  void StartPoison(float duration);
  /// Takes the tint off and drops the damage effects still to come; a tint under way runs to its end.
  void Stop();

  static void Describe(Fields<PoisonController>& f) {
    f("poisonColor", &PoisonController::poisonColor);
    f("fxPref", &PoisonController::fxPref);
    f("fxDamagePref", &PoisonController::fxDamagePref);
  }

 private:
  Routine PoisonAsync();
  /// The effect, only on a living enemy, and a damage effect once the poisoning is over.
  void ShowFX(float duration);
  void CreateDamageFX();
};
