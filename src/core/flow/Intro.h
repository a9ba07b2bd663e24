#pragma once
// Receives the intro animation's events: the shot sound and the two smoke puffs.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/content/Fields.h"
#include "platform/core/Component.h"

class Intro : public Component {
 public:
  std::shared_ptr<const AudioClip> shotSFX;
  /// The objects of the two smoke effects.
  Ref<GameObject> smokeParticles1;
  Ref<GameObject> smokeParticles2;

  void Awake() override;

  void OnShoted();
  void OnFirstSmokeStart();
  void OnSecondSmokeStart();

  static void Describe(Fields<Intro>& f);
};
