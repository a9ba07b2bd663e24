// Audio as content: clips described in content/sounds, and the audio components by name.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/Assets.h"
#include "platform/content/TypeRegistry.h"

REGISTER_COMPONENT(AudioSource, "AudioSource");
REGISTER_COMPONENT(AudioListener, "AudioListener");

namespace {
const bool kClips = [] {
  Assets::RegisterKind<AudioClip>("sounds", [](const Json& spec, const std::string& name) {
    return std::make_shared<AudioClip>(AudioClip::Synthesise(spec, name));
  });
  return true;
}();
}  // namespace
