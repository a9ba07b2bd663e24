#pragma once
// Voices on SDL_mixer channels: each clip is converted once to the device's format and played from
// memory; a start past 0 plays from an offset into the same buffer.
#include <memory>

#include "platform/audio/AudioSubsystem.h"

/// nullptr (after one info line) when no device can be opened.
std::unique_ptr<AudioOutput> OpenSdlMixerOutput();
