#pragma once
// The scene's one-shot sound player.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/Fields.h"
#include "platform/core/Component.h"

class SFXManager : public Component {
 public:
  static inline Ref<SFXManager> instance;
  Ref<AudioSource> source;

  void Awake() override;
  /// Plays the clip once; nothing without a clip or a player in the scene.
  static void PlaySFX(const std::shared_ptr<const AudioClip>& clip);

  static void Describe(Fields<SFXManager>& f) { f("source", &SFXManager::source); }
};
