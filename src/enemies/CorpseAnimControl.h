#pragma once
// Base of the animator wrappers whose dead enemy lies as an animator of its own beside the living body:
// the corpse stays hidden from creation, a death shows it in the body's place, a rebirth shows the body
// again, and a room lit again puts a dead enemy's corpse back a frame after it comes on.
#include "enemies/CorpseSetup.h"
#include "enemies/Enemy.h"
#include "enemies/MobAnimControl.h"
#include "enemies/RequiredFields.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"

/// `Body` is what drives the living body's animator: the `Animator` itself, or a relay beside it.
template <class Body>
class CorpseAnimControl : public MobAnimControl {
 public:
  Ref<Enemy> baseEnemy;
  Ref<Body> mainAnim;
  Ref<Animator> deathAnim;

  void Awake() override {
    MobAnimControl::Awake();
    deathAnim->gameObject().SetActive(false);
  }
  void OnEnable() override {
    CorpseSetup::RestoreNextFrame(*this, [this] { RestoreCorpse(); });
  }
  /// The plain swap: the corpse in the body's place.
  void PlayDeath() override { ShowCorpse(true); }
  void PlayRebirth() override { ShowCorpse(false); }

  static void Describe(Fields<CorpseAnimControl>& f) {
    f.template Inherit<MobAnimControl>();
    f("baseEnemy", &CorpseAnimControl::baseEnemy);
    f("mainAnim", &CorpseAnimControl::mainAnim);
    f("deathAnim", &CorpseAnimControl::deathAnim);
    f.Check([](CorpseAnimControl& a, const ReadContext& cx) {
      RequireSet(cx, {{"mainAnim", bool(a.mainAnim)}, {"deathAnim", bool(a.deathAnim)}});
    });
  }

 protected:
  /// Run a frame after enabling, once the animators reset by the reactivation have settled: a dead
  /// enemy's corpse comes back lying ("already_dead" true), a living one's body comes back.
  virtual void RestoreCorpse() {
    const bool dead = baseEnemy && baseEnemy->isDead();
    ShowCorpse(dead);
    deathAnim->SetBool("already_dead", dead);
  }
  /// The corpse's object on and the body's off, or the reverse.
  void ShowCorpse(bool corpse) {
    mainAnim->gameObject().SetActive(!corpse);
    deathAnim->gameObject().SetActive(corpse);
  }
  /// The swap of a death seen as it happens: the corpse collapses rather than lying already.
  void ShowCollapsingCorpse() {
    ShowCorpse(true);
    deathAnim->SetBool("already_dead", false);
  }
};
