#pragma once
// Footstep sounds called by walk animations: a random one of a set (CharacterMoveSFX), or the one clip
// of the laboratory (PelvisSFX; the library and sewer clips are kept but not played).
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/content/Fields.h"
#include "platform/core/Component.h"

class CharacterMoveSFX : public Component {
 public:
  std::vector<std::shared_ptr<const AudioClip>> stepSounds;

  void PlayRandomStep();
  /// One of the step sounds, chosen uniformly; none when there are none.
  std::shared_ptr<const AudioClip> GetRandomStep() const;

  static void Describe(Fields<CharacterMoveSFX>& f) {
    f("stepSounds", &CharacterMoveSFX::stepSounds);
    f.Bind("PlayRandomStep", &CharacterMoveSFX::PlayRandomStep);
  }
};

class PelvisSFX : public Component {
 public:
  std::shared_ptr<const AudioClip> labBiomStepSFX, libBiomStepSFX, canalBiomStepSFX;

  void Step();

  static void Describe(Fields<PelvisSFX>& f) {
    f("labBiomStepSFX", &PelvisSFX::labBiomStepSFX);
    f("libBiomStepSFX", &PelvisSFX::libBiomStepSFX);
    f("canalBiomStepSFX", &PelvisSFX::canalBiomStepSFX);
    f.Bind("Step", &PelvisSFX::Step);
  }
};
