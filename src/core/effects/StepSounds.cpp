/*
 * Plays footstep clips through SFXManager when the bound methods are called.
 */
#include "core/effects/StepSounds.h"

#include "platform/content/TypeRegistry.h"
#include "platform/services/Random.h"
#include "services/SFXManager.h"

REGISTER_COMPONENT(CharacterMoveSFX, "CharacterMoveSFX");
REGISTER_COMPONENT(PelvisSFX, "PelvisSFX");

void CharacterMoveSFX::PlayRandomStep() { SFXManager::PlaySFX(GetRandomStep()); }

std::shared_ptr<const AudioClip> CharacterMoveSFX::GetRandomStep() const {
  // Must come before the draw, since an empty list has no valid index; with three clips the draw
  // has to give 0, 1 or 2.
  if (stepSounds.empty()) return nullptr;
  return stepSounds[static_cast<std::size_t>(Random::Range(0, static_cast<int>(stepSounds.size())))];
}

void PelvisSFX::Step() { SFXManager::PlaySFX(labBiomStepSFX); }
