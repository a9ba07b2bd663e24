/*
 * Shuffles the authored tracks into a play order and plays them in a loop on the given source.
 * SetTrackList has to run before PlayNext, which plays nothing without a filled list and a source.
 * Each successful PlayNext starts a watcher, and the watcher calls PlayNext near the track's end,
 * which keeps the music going.
 */
#include "services/MusicPlayer.h"

#include "platform/audio/AudioSubsystem.h"
#include "platform/content/Assets.h"
#include "platform/content/ContentError.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/Random.h"

REGISTER_COMPONENT(MusicPlayer, "MusicPlayer");

void MusicPlayer::SetTrackList() {
  trackList.clear();
  std::vector<Clip> left = tracks;
  // Draws without replacement: each pass moves one random clip out of the copy, so every entry of
  // tracks lands in the order exactly once.
  for (std::size_t n = tracks.size(); n > 0; --n) {
    const int pick = Random::Range(0, static_cast<int>(left.size()));
    trackList.push_back(left[static_cast<std::size_t>(pick)]);
    left.erase(left.begin() + pick);
  }
}

void MusicPlayer::PlayNext() {
  const std::string& who = templateName.empty() ? gameObject().name : templateName;
  if (trackList.empty()) {
    Log::Error("Music: {} has no tracks", who);
    return;
  }
  if (!source) {
    Log::Error("Music: {} has no audio source", who);
    return;
  }
  // The index moves before playing, so a fresh player at 0 starts with the second entry: three
  // tracks play as 1, 2, 0, 1. A single track stays at 0.
  currentTrackIndex = currentTrackIndex + 1 >= static_cast<int>(trackList.size()) ? 0 : currentTrackIndex + 1;
  const Clip& track = trackList[static_cast<std::size_t>(currentTrackIndex)];
  source->clip = track;
  source->Play();
  Log::Info("Music: {} {}", who, track->name());
  // Only a real device reads samples: make the following track ahead, off the main thread.
  if (const AudioSubsystem* mixer = AudioSubsystem::Find(); mixer && mixer->hasDevice() && trackList.size() > 1) {
    // The modulo wraps like the step above: at index 2 of 3, (2 + 1) % 3 gives 0.
    trackList[static_cast<std::size_t>(currentTrackIndex + 1) % trackList.size()]->PrepareInBackground();
  }
  // A player keeps one watcher; a second would see the same track end and could skip a track.
  StopRoutine(watcher_);
  watcher_ = StartRoutine("ObservePlayer", ObservePlayer());
}

Routine MusicPlayer::ObservePlayer() {
  for (;;) {
    co_await Seconds{kWatchPeriod};
    // The check period is shorter than the window, so a check normally falls inside it: a 10 s
    // clip hands over once its time passes 9.7 s.
    if (source && source->clip && source->clipLength() - source->time() < kNextBelowSeconds) PlayNext();
  }
}

void MusicPlayer::Describe(Fields<MusicPlayer>& f) {
  f.Custom(
      "tracks",
      [](MusicPlayer& player, const Json& j, ReadContext& cx) {
        if (!j.is_array()) cx.Fail("expected a list of sound names or descriptions");
        player.tracks.clear();
        for (std::size_t i = 0; i < j.size(); ++i) {
          ReadContext at = cx.Sub("[" + std::to_string(i) + "]");
          try {
            player.tracks.push_back(LoadAssetForField<AudioClip>(j[i], at));
          } catch (const ContentError& e) {
            // Bad music must not cost the scene: the player goes on without that track.
            Log::Error("Music: a track is left out: {}", e.what());
          }
        }
      },
      [](const MusicPlayer& s, MusicPlayer& d, CopyContext&) { d.tracks = s.tracks; });
}
