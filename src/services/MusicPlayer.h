#pragma once
// One list of music tracks, played in a shuffled order one after another on the music source the music
// root gives it. A watcher looks every 0.2 s of scaled time and starts the next track when less than
// 0.3 s of the current one is left (so nothing moves on while the game is paused).
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

class MusicPlayer : public Component {
 public:
  using Clip = std::shared_ptr<const AudioClip>;
  static constexpr float kWatchPeriod = 0.2f;
  static constexpr float kNextBelowSeconds = 0.3f;

  /// Authored; a track whose description cannot be synthesised is left out with an error.
  std::vector<Clip> tracks;
  /// Given by the music root.
  Ref<AudioSource> source;
  /// The shuffled order.
  std::vector<Clip> trackList;
  int currentTrackIndex = 0;
  /// The template this player was made from, for the log.
  std::string templateName;

  /// Shuffles every track into `trackList`.
  void SetTrackList();
  /// Plays the track after the current one (the first after the last) and restarts the watcher.
  void PlayNext();

  static void Describe(Fields<MusicPlayer>& f);

 private:
  Routine ObservePlayer();
  RoutineHandle watcher_;
};
