#pragma once
// The enemy's own positional sound source: one-shots at the effect volume, and one loop at a time.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/content/Fields.h"
#include "platform/core/Component.h"

class AudioSource;

class EnemySFX : public Component {
 public:
  float minDistance = 20;
  float maxDistance = 30;
  Ref<AudioSource> source;

  /// The loop flag of the source.
  bool loop() const;

  void OnEnable() override { Initialize(); }
  /// Sets the source on the same object up as a fully positional, linearly fading one that waits to be played.
  void Initialize();
  void PlaySFX(const std::shared_ptr<const AudioClip>& clip);
  /// Plays the clip round and round at the source's own volume.
  void PlayLoop(const std::shared_ptr<const AudioClip>& clip);
  void Stop();

  static void Describe(Fields<EnemySFX>& f) {
    f("minDistance", &EnemySFX::minDistance);
    f("maxDistance", &EnemySFX::maxDistance);
  }
};
