#pragma once
// The unicorn's sounds, played through the sound source beside it: the run loops, the rest play once.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/Fields.h"
#include "platform/core/Component.h"

class UnicornSFX : public Component {
 public:
  Ref<AudioSource> player;
  std::shared_ptr<const AudioClip> runSFX;
  std::shared_ptr<const AudioClip> aggressiveSFX;
  std::shared_ptr<const AudioClip> brakingSFX;
  std::shared_ptr<const AudioClip> deathSFX;

  void Awake() override { player = GetComponent<AudioSource>(); }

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
