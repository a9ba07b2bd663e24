// The audio settings, the effect player and the music root, built from the shipped audio template with
// short test tracks.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "core/GameTest.h"
#include "platform/audio/AudioSubsystem.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/services/Prefs.h"
#include "platform/services/Random.h"
#include "progression/LevelConfigMan.h"
#include "services/OST.h"
#include "services/SFXManager.h"
#include "services/SoundManager.h"
#include "support/ContentFolder.h"

namespace {
// A constant mono signal at 8000 samples a second: 1 s gives 8000 samples, 0.1 s gives 800.
// Rounding keeps float error from dropping a sample.
std::shared_ptr<const AudioClip> Track(const std::string& name, float seconds) {
  return std::make_shared<const AudioClip>(name, 8000, 1,
                                           std::vector<float>(static_cast<std::size_t>(std::lround(seconds * 8000)), 0.1f));
}

class SoundTest : public GameTest {
 protected:
  SoundTest() : mixer(runtime->AddSubsystem<AudioSubsystem>()) {
    content.emplace(BRIMVAULT_CONTENT_DIR);
    // The tracks are replaced in the templates, before a scene makes players from them. One-second
    // tracks let a test reach a track change within a few dozen frames.
    SetTracks("music-menu", {Track("menu-a", 1), Track("menu-b", 1)});
    SetTracks("music-base", {Track("base-a", 1), Track("base-b", 1), Track("base-c", 1)});
    SetTracks("music-boss", {Track("boss-a", 1)});
    // Every scene brings its own audio root, as the shipped scenes do.
    auto withAudio = [this] {
      Instantiate(*content->Template("audio"));
      // A level configuration that already exists is kept, so a test can create one with its own
      // floor before the first load.
      if (!LevelConfigMan::instance) GameObject::Create("Levels")->AddComponent<LevelConfigMan>();
    };
    Scenes({{"menu", withAudio}, {"04 HOME", withAudio}, {"game", withAudio}});
  }
  void SetTracks(const std::string& templateName, std::vector<std::shared_ptr<const AudioClip>> tracks) {
    content->Template(templateName)->GetComponent<MusicPlayer>()->tracks = std::move(tracks);
  }
  /// Loads the scene and runs its first frames.
  void Load(const std::string& scene) {
    Enter(scene);
    Step(1);
  }
  // The source is looked up through the manager on each call, so a scene with the audio root must
  // have been loaded first.
  AudioSource& Music() { return *SoundManager::instance->sourceMusic; }
  AudioSource& Effects() { return *SoundManager::instance->sourceSFX; }

  AudioSubsystem& mixer;
  std::optional<ContentLoader> content;
};
}  // namespace

TEST_F(SoundTest, StoredSettingsAreClampedAndTheSwitchSilencesBothSources) {
  // No scene is loaded yet, so there is no effect player: the call logs an error and starts no
  // voice. This is the single error counted at the end of the test.
  SFXManager::PlaySFX(Track("early", 0.1f));
  EXPECT_TRUE(log.Contains("SFX manager was not initialized!"));
  EXPECT_TRUE(mixer.activeVoices().empty());

  Load("menu");
  // The default of -1 lies outside the valid range, so these checks also prove that the first
  // start wrote the values.
  EXPECT_FLOAT_EQ(Prefs::GetFloat("SFX_VOLUME", -1), 0.5f);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("MUSIC_VOLUME", -1), 0.5f);
  EXPECT_EQ(Prefs::GetInt("SOUNDS_STATE", -1), 1);

  // Out-of-range volumes are clamped before they are stored: 1.7 becomes 1 and -0.2 becomes 0.
  SoundManager::SetVolumeMusic(1.7f);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("MUSIC_VOLUME"), 1.0f);
  EXPECT_FLOAT_EQ(Music().volume, 1.0f);
  SoundManager::SetVolumeSFX(-0.2f);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("SFX_VOLUME", -1), 0.0f);

  SoundManager::SetVolumeSFX(0.3f);
  SFXManager::PlayClickSFX();
  ASSERT_TRUE(SFXManager::IsPlaying());
  // Gives the gain of the first one-shot voice, or nothing if there is none. The music voice is
  // skipped because it is not a one-shot.
  const auto oneShot = [&] {
    for (const auto& v : mixer.activeVoices()) {
      if (v.oneShot) return std::optional<float>(v.gain);
    }
    return std::optional<float>();
  };
  ASSERT_TRUE(oneShot());
  EXPECT_FLOAT_EQ(*oneShot(), 0.3f) << "a one-shot plays at the effect volume";
  Step(30);

  SoundManager::SwitchState();
  EXPECT_FALSE(Music().enabled());
  EXPECT_FALSE(Effects().enabled());
  EXPECT_EQ(Prefs::GetInt("SOUNDS_STATE", -1), 0);
  SFXManager::PlayClickSFX();
  EXPECT_FALSE(oneShot()) << "switched off, effects are silent";
  EXPECT_FALSE(Music().isPlaying());

  SoundManager::SwitchState();
  EXPECT_TRUE(Music().enabled());
  EXPECT_TRUE(Effects().enabled());
  EXPECT_EQ(Prefs::GetInt("SOUNDS_STATE", -1), 1);
  EXPECT_TRUE(Music().isPlaying()) << "switched on, the music starts again";
  EXPECT_TRUE(log.errors().size() == 1) << "only the early effect was an error";
}

// Walks through the scenes in one run, because whether the music is rebuilt depends on the scene
// before as well as the one being entered. The rows therefore cannot be reordered on their own.
TEST_F(SoundTest, ScenesRebuildTheMusicByLastIndexIndexAndBossFloor) {
  Load("menu");
  struct Case {
    const char* scene;
    bool bossFloor;
    bool rebuilt;
    const char* player;
  } const cases[] = {
      {"04 HOME", false, false, "music-menu"},  // menu -> home: the menu music runs on
      {"game", false, true, "music-base"},
      {"game", true, true, "music-boss"},
      {"04 HOME", false, true, "music-menu"},
      {"menu", false, false, "music-menu"},  // home -> menu runs on too
      {"game", false, false, "music-menu"},  // and so does anything after the main menu
  };
  ASSERT_TRUE(OST::instance && OST::instance->player);
  EXPECT_EQ(OST::instance->player->templateName, "music-menu");
  for (const Case& c : cases) {
    // Set before the load, since the player is chosen while the scene comes up. The two "game"
    // rows in a row differ only in this floor, and the second gets the boss music.
    LevelConfigMan::instance->levelFloor = c.bossFloor ? LevelConfigMan::BOSS_FLOOR : 1;
    // Kept only to compare addresses; the player behind it may be gone after the load.
    MusicPlayer* before = OST::instance->player.Get();
    Load(c.scene);
    ASSERT_TRUE(OST::instance->player) << c.scene;
    EXPECT_EQ(OST::instance->player.Get() != before, c.rebuilt) << c.scene;
    EXPECT_EQ(OST::instance->player->templateName, c.player) << c.scene;
    EXPECT_TRUE(Music().isPlaying()) << c.scene;
  }
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();

  // The rule itself, for the indexes no scene above reaches.
  EXPECT_FALSE(OST::ShouldRebuild(0, 2));
  // After index 0 the music runs on, and so it does from 1 back to 0. Staying on 1 or coming to 0
  // from 3 rebuilds it.
  EXPECT_FALSE(OST::ShouldRebuild(1, 0));
  EXPECT_TRUE(OST::ShouldRebuild(1, 1));
  EXPECT_TRUE(OST::ShouldRebuild(3, 0));
}

TEST_F(SoundTest, ASecondAudioRootLeavesTheRunningMusicAlone) {
  Load("menu");
  const Ref<OST> ost = OST::instance;
  const Ref<MusicPlayer> player = ost->player;
  const Ref<SFXManager> effects = SFXManager::instance;
  const auto clip = Music().clip;
  // Moves the track well past its start, so that a restart caused by the second root would show as
  // a smaller time after the load.
  Step(10);
  const float position = Music().time();
  Load("04 HOME");  // brings a second root
  EXPECT_EQ(OST::instance.Get(), ost.Get());
  EXPECT_EQ(ost->player, player);
  EXPECT_EQ(SFXManager::instance.Get(), effects.Get());
  EXPECT_EQ(Music().clip, clip);
  EXPECT_GT(Music().time(), position) << "the track played on";
  int roots = 0;
  // The comparison adds 1 for each root that carries a SoundManager.
  for (Transform* t : SceneManager::GetActiveScene().roots()) roots += t->gameObject().GetComponent<SoundManager>() != nullptr;
  EXPECT_EQ(roots, 0) << "the newcomer is gone and the kept root lives outside the scene";
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(SoundTest, TracksPlayShuffledOneAfterAnotherAndNeverWhilePaused) {
  // A fixed seed gives the same shuffle on every run. The checks still go through trackList and do
  // not assume a particular order.
  Random::InitState(3);
  Load("game");
  MusicPlayer& p = *OST::instance->player;
  ASSERT_EQ(p.trackList.size(), 3u);
  std::set<std::string> names;
  for (const auto& t : p.trackList) names.insert(t->name());
  EXPECT_EQ(names, (std::set<std::string>{"base-a", "base-b", "base-c"})) << "a permutation";
  // Play starts at index 1, goes on to 2 and then wraps to 0, which is the order the rest of the
  // test follows.
  EXPECT_EQ(Music().clip, p.trackList[1]) << "the shuffle's second entry plays first";
  EXPECT_TRUE(log.Contains("Music: music-base " + p.trackList[1]->name()));

  // 1 s tracks, watched every 0.2 s: at 0.6 s 0.4 s are left, at 0.8 s 0.2 s: the next one starts.
  StepSeconds(0.7f);
  EXPECT_EQ(Music().clip, p.trackList[1]);
  StepSeconds(0.2f);
  EXPECT_EQ(Music().clip, p.trackList[2]);

  // Paused, the track plays out (sound runs on real time) but nothing follows it until the game runs on.
  Time::SetTimeScale(0);
  // Two real seconds outlast the one-second track, so it ends during the pause. The check for the
  // next track runs on game time and stays idle.
  StepSeconds(2);
  EXPECT_EQ(Music().clip, p.trackList[2]);
  EXPECT_FALSE(Music().isPlaying());
  EXPECT_FLOAT_EQ(Music().time(), Music().clipLength()) << "an ended track reads its length";
  Time::SetTimeScale(1);
  // Longer than the 0.2 s between two checks, so at least one falls within this span.
  StepSeconds(0.3f);
  EXPECT_EQ(Music().clip, p.trackList[0]) << "after the last comes the first";
  EXPECT_TRUE(Music().isPlaying());
}

TEST_F(SoundTest, OneTrackReplaysAndAPlayerWithoutTracksOnlyReportsIt) {
  // Created before the load so that the scene finds it and adds none of its own; the boss floor is
  // then in force when the player is chosen.
  LevelConfigMan* levels = GameObject::Create("Levels")->AddComponent<LevelConfigMan>();
  levels->levelFloor = LevelConfigMan::BOSS_FLOOR;
  Load("game");
  MusicPlayer& boss = *OST::instance->player;
  ASSERT_EQ(boss.templateName, "music-boss");
  // With a single track the next index is 0 again, and each call must leave the music playing.
  for (int i = 0; i < 3; ++i) {
    boss.PlayNext();
    EXPECT_EQ(boss.currentTrackIndex, 0);
    EXPECT_TRUE(Music().isPlaying());
  }
  // Empties the player's play order, not the `tracks` it was configured with. PlayNext must then
  // log the problem and return.
  boss.trackList.clear();
  boss.PlayNext();
  EXPECT_TRUE(log.Contains("Music: music-boss has no tracks"));
}

namespace {
// Adds nothing but a suite name of its own, which also becomes part of the temporary folder's
// name.
class MusicContentTest : public ContentFolderTest {};
}  // namespace

TEST_F(MusicContentTest, ATrackThatCannotBeSynthesisedIsLeftOutWithAnErrorNamingIt) {
  Write("sounds/good.json", R"({"wave": "sine", "frequency": "A4", "duration": 0.1})");
  Write("sounds/broken.json", R"({"sequence": {"notes": ["H9 1"]}})");
  // The files must be written before Load opens the folder. The broken track comes first in the
  // list, so the good one has to move up to index 0.
  Write("templates/player.json", R"({"name": "player", "components": [
    {"type": "MusicPlayer", "tracks": ["broken", "good"]}]})");
  MusicPlayer* p = Load().Template("player")->GetComponent<MusicPlayer>();
  ASSERT_EQ(p->tracks.size(), 1u);
  EXPECT_EQ(p->tracks[0]->name(), "good");
  // One fault gives one error, and its text names both the file and the unreadable note.
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("broken.json"), std::string::npos) << log.errors()[0];
  EXPECT_NE(log.errors()[0].find("H9"), std::string::npos) << log.errors()[0];
}
