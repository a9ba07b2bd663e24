/*
 * Turns the unicorn's states into animator triggers and its left or right facing into a local
 * rotation. Most Play methods just pass their trigger to Set; walking, dying and resetting need
 * more and are defined apart. The animator and the owning unicorn are found by Initialize, not
 * read from content.
 */
#pragma once
// The unicorn's animated body: one trigger per state, its own facing, and the death particles.
#include "platform/animation/Animator.h"
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/render/ParticleSystem.h"

class Unicorn;

class UnicornAnimator : public Component {
 public:
  static constexpr const char* TRIGGER_AGGRESSIVE = "aggressive";
  static constexpr const char* TRIGGER_RUN = "run";
  static constexpr const char* TRIGGER_BRAKING = "braking";
  static constexpr const char* TRIGGER_IDLE = "idle";
  static constexpr const char* TRIGGER_WALK = "walk";
  static constexpr const char* TRIGGER_HIT = "hit";
  static constexpr const char* TRIGGER_RESET = "reset";
  static constexpr const char* TRIGGER_DEATH = "death";
  static constexpr const char* TRIGGER_ALREADY_DEAD = "already_dead";

  Ref<ParticleSystem> deathFX;
  Ref<Animator> animator;
  Ref<Unicorn> unicorn;
  // Euler angles in degrees: the half turn about y mirrors the right-hand facing.
  Vector3 leftSide = Vector3(0, 180, 0);
  Vector3 rightSide = Vector3(0, 0, 0);
  // Set after the first lookup, so enabling the object again does not repeat it.
  bool isInitialized = false;

  /// Lays a dead unicorn's corpse down again a frame after its room came back.
  void OnEnable() override;

  void PlayAggressive() { Set(TRIGGER_AGGRESSIVE); }
  void PlayRun() { Set(TRIGGER_RUN); }
  void PlayBraking() { Set(TRIGGER_BRAKING); }
  void PlayIdle() { Set(TRIGGER_IDLE); }
  void PlayWalk();
  void PlayHit() { Set(TRIGGER_HIT); }
  void PlayDeath();
  void ResetAllAnimations();
  // Sets a local rotation on this object alone, so the unicorn's own transform, which moves it, is
  // not turned.
  void TurnLeft() { transform().SetLocalEulerAngles(leftSide); }
  void TurnRight() { transform().SetLocalEulerAngles(rightSide); }

  static void Describe(Fields<UnicornAnimator>& f) {
    f("deathFX", &UnicornAnimator::deathFX);
    f("leftSide", &UnicornAnimator::leftSide);
    f("rightSide", &UnicornAnimator::rightSide);
  }

 private:
  void Initialize();
  void Set(const char* trigger);
};
