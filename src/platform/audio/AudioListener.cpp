/*
 * Keeps enabled listeners in the order they were enabled and treats the front one as active. When
 * the front one leaves, the next takes over, so an ignored listener still holds its place.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace {
std::vector<Ref<AudioListener>>& Enabled() {
  static std::vector<Ref<AudioListener>> list;
  return list;
}
// OnEnable and active() run this first, so front() gives them a live listener.
void DropDead() { std::erase_if(Enabled(), [](const Ref<AudioListener>& r) { return !r; }); }
}  // namespace

void AudioListener::OnEnable() {
  DropDead();
  if (!Enabled().empty()) {
    Log::Warning("There are {} audio listeners in the scene; '{}' is ignored while '{}' is enabled",
                 Enabled().size() + 1, gameObject().name, Enabled().front()->gameObject().name);
  }
  Enabled().emplace_back(this);
}

void AudioListener::OnDisable() {
  std::erase_if(Enabled(), [this](const Ref<AudioListener>& r) { return !r || r.Get() == this; });
}

AudioListener* AudioListener::active() {
  DropDead();
  return Enabled().empty() ? nullptr : Enabled().front().Get();
}
