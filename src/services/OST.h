#pragma once
// The music root. It stays for the whole program under the persistent sound object (a later root
// destroys its own parent), picks a music player by the active scene's build index (the menu tracks
// below the level scene, the level tracks from it on, the boss tracks on a boss floor of the level scene)
// and rebuilds it on scene loads, except from the main menu to any scene and from the home to the menu,
// where the music simply runs on.
#include "platform/audio/AudioSource.h"
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"
#include "services/MusicPlayer.h"

class Scene;

struct OSTConstructor {
  static constexpr int MAIN_MENU_SCENE = 0;
  static constexpr int HOME_SCENE = 1;
  static constexpr int GAME_SCENE = 2;

  Ref<MusicPlayer> mainMenuPlayer;
  Ref<MusicPlayer> basePlayer;
  Ref<MusicPlayer> bossPlayer;

  /// The template for a scene of that build index.
  const Ref<MusicPlayer>& Choose(int buildIndex) const;

  static void Describe(Fields<OSTConstructor>& f) {
    f("mainMenuPlayer", &OSTConstructor::mainMenuPlayer);
    f("basePlayer", &OSTConstructor::basePlayer);
    f("bossPlayer", &OSTConstructor::bossPlayer);
  }
};

class OST : public Component {
 public:
  static constexpr int MAIN_MENU_INDEX = 0;
  static constexpr int HOME_INDEX = 1;

  /// The first stays; a later root destroys its own parent (see Awake).
  static inline SingleInstance<OST, InstancePolicy::NewestWins> instance;
  /// The build index of the scene loaded before (0 at program start).
  static inline int lastScene = 0;

  OSTConstructor constructor;
  Ref<AudioSource> source;
  bool playOnAwake = true;
  Ref<MusicPlayer> player;

  void Awake() override;
  void Start() override;

  /// Whether loading a scene of build index `active` after one of `last` makes a fresh player.
  static bool ShouldRebuild(int last, int active);
  /// Plays the current player's next track.
  void PlayMusic();

  static void Describe(Fields<OST>& f) {
    f("constructor", &OST::constructor);
    f("source", &OST::source);
    f("playOnAwake", &OST::playOnAwake);
  }

 private:
  void OnSceneLoaded(Scene& scene);
  void CreatePlayer();
};

/// A marker with no fields and no behaviour.
class OSTManager : public Component {
 public:
  static void Describe(Fields<OSTManager>&) {}
};
