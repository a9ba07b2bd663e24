#pragma once
// Plays one-shot clips on its own source at the stored effect volume; base of the bosses' sound players.
// The sounds switch does not reach it.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/Fields.h"
#include "platform/core/Component.h"

class AudioObject : public Component {
 public:
  Ref<AudioSource> audioSource;

  static void Describe(Fields<AudioObject>& f) { f("audioSource", &AudioObject::audioSource); }

 protected:
  void PlaySFX(const std::shared_ptr<const AudioClip>& clip);
};
