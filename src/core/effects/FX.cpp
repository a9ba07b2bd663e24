/*
 * Spawns the copy and plays the sound, each skipped on its own when unset; a given position still
 * keeps the template's rotation.
 */
#include "core/effects/FX.h"

#include "platform/content/ContentLoader.h"
#include "services/SFXManager.h"

namespace Brimvault {

void FX::Play(const Vector3& position) const {
  if (pref) Instantiate(*pref, position, pref->transform().rotation());
  if (sfx) SFXManager::PlaySFX(sfx);
}

void FX::Play() const {
  if (pref) Instantiate(*pref);
  if (sfx) SFXManager::PlaySFX(sfx);
}

}  // namespace Brimvault
