/*
 * Offers one call for each sound of the unicorn and forwards it to the EnemySFX on the same
 * object. The run's loop goes on until StopRun, so whoever leaves the run has to call it.
 */
#pragma once
// The unicorn's sounds, played through the enemy sound source beside it: the run loops, the rest play once.
#include <memory>

#include "enemies/EnemySFX.h"
#include "platform/audio/AudioClip.h"
#include "platform/content/Fields.h"
#include "platform/core/Component.h"

class UnicornSFX : public Component {
 public:
  Ref<EnemySFX> player;
  std::shared_ptr<const AudioClip> runSFX;
  std::shared_ptr<const AudioClip> aggressiveSFX;
  std::shared_ptr<const AudioClip> brakingSFX;
  std::shared_ptr<const AudioClip> deathSFX;

  // Taken from the same object, so it is not among the content fields; without it the unicorn is
  // silent.
  void Awake() override { player = GetComponent<EnemySFX>(); }

  void PlayAggressive() { PlayOnce(aggressiveSFX); }
  void PlayBraking() { PlayOnce(brakingSFX); }
  void PlayDeath() { PlayOnce(deathSFX); }
  void PlayRun();
  void StopRun();

  static void Describe(Fields<UnicornSFX>& f) {
    f("runSFX", &UnicornSFX::runSFX);
    f("aggressiveSFX", &UnicornSFX::aggressiveSFX);
    f("brakingSFX", &UnicornSFX::brakingSFX);
    f("deathSFX", &UnicornSFX::deathSFX);
  }

 private:
  void PlayOnce(const std::shared_ptr<const AudioClip>& clip);
};
