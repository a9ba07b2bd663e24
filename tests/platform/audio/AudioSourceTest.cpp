/*
 * Runs AudioSource components on a headless runtime and checks them from two sides: what the
 * source reports (playing, time) and what the mixer lists as its active voices. A test puts a
 * generated clip on a new speaker, calls the source, advances frames by a set length and reads
 * both sides again. The main fixture uses silent output; the device fixture reuses its helpers on
 * SDL's dummy driver, and the last test asks for a driver that does not exist. The driver is
 * chosen by an environment variable, so that must be set before the subsystem is added.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <nlohmann/json.hpp>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSubsystem.h"
#include "platform/core/GameObject.h"
#include "support/Headless.h"

namespace {

// Rounds to a whole number of samples, so 0.1 s gives 4410 and a float error cannot cut one off.
// The samples are all the same value, since the tests look at length and name, never at the sound.
std::shared_ptr<const AudioClip> Clip(float seconds, std::string name = "clip") {
  return std::make_shared<const AudioClip>(std::move(name), 44100, 1,
                                           std::vector<float>(static_cast<std::size_t>(std::lround(seconds * 44100)), 0.1f));
}

class AudioTest : public HeadlessTest {
 protected:
  // The runtime comes from the base fixture, which is built first, so the subsystem can be added
  // in the initialiser list.
  explicit AudioTest(AudioSubsystem::Output output = AudioSubsystem::Output::Silent)
      : mixer(runtime->AddSubsystem<AudioSubsystem>(output)) {}

  // Leaves the source unplayed. The clip may be null, which gives a speaker that can only sound
  // one-shots.
  AudioSource* Speaker(std::shared_ptr<const AudioClip> clip, const char* name = "speaker") {
    auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
    s->clip = std::move(clip);
    return s;
  }

  AudioSubsystem& mixer;
};

TEST_F(AudioTest, DisabledSourcePlaysNothing) {
  AudioSource* s = Speaker(Clip(1));
  s->SetEnabled(false);
  s->Play();
  s->PlayOneShot(Clip(0.5f));
  AudioSource* hidden = Speaker(Clip(1), "hidden");
  // The other way to be off: this component stays enabled while its object is inactive.
  hidden->gameObject().SetActive(false);
  hidden->Play();
  Step(3);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FALSE(hidden->isPlaying());
  EXPECT_TRUE(mixer.activeVoices().empty());
  EXPECT_TRUE(log.Contains("Can not play a disabled audio source"));

  // Switching a playing source off stops it; on again with playOnAwake it starts from the top.
  s->SetEnabled(true);
  // No Play call comes before this; enabling the source is what starts it.
  EXPECT_TRUE(s->isPlaying()) << "playOnAwake";
  // Moves the position off zero, so that the zero read further down shows a restart.
  Step(10);
  s->SetEnabled(false);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(mixer.activeVoices().empty());
  s->SetEnabled(true);
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
}

TEST_F(AudioTest, PositionFollowsUnscaledTimeEndsOrWraps) {
  AudioSource* once = Speaker(Clip(0.1f), "once");
  AudioSource* looped = Speaker(Clip(0.1f), "looped");
  looped->loop = true;
  once->Play();
  looped->Play();
  Time::SetTimeScale(0);  // sounds go on while the game is paused
  // Four frames of 0.02 s reach 0.08 s, just short of the 0.1 s clip, so both sources must still
  // be playing.
  Step(4, 0.02f);
  for (AudioSource* s : {once, looped}) {
    EXPECT_TRUE(s->isPlaying()) << s->gameObject().name;
    EXPECT_NEAR(s->time(), 0.08f, 1e-5f) << s->gameObject().name;
  }
  // The fifth frame lands on the clip's end: the single play stops there, while the loop wraps and
  // reads 0 instead of 0.1.
  Step(1, 0.02f);
  EXPECT_FALSE(once->isPlaying());
  EXPECT_FLOAT_EQ(once->time(), once->clipLength()) << "a finished clip reads its length";
  EXPECT_TRUE(looped->isPlaying());
  EXPECT_NEAR(looped->time(), 0.0f, 1e-5f);
  Step(2, 0.02f);
  EXPECT_NEAR(looped->time(), 0.04f, 1e-5f);
  // The finished voice has left the list, so the loop is at index 0. The assert guards that index.
  ASSERT_EQ(mixer.activeVoices().size(), 1u);
  EXPECT_TRUE(mixer.activeVoices()[0].source == looped);

  // Playing a finished source again starts from zero, not from the end position it was reporting.
  once->Play();
  EXPECT_TRUE(once->isPlaying());
  EXPECT_FLOAT_EQ(once->time(), 0.0f);
  looped->Stop();
  EXPECT_FALSE(looped->isPlaying());
  EXPECT_FLOAT_EQ(looped->time(), 0.0f);
}

TEST_F(AudioTest, OneShotPlaysAtVolumeTimesScaleAndLeavesTheClip) {
  auto music = Clip(2, "music");
  AudioSource* s = Speaker(music);
  s->volume = 0.5f;
  s->Play();
  s->PlayOneShot(Clip(0.05f, "shot"), 0.6f);
  EXPECT_EQ(s->clip, music);
  // The voices come in the order they were started: the clip first, then the one-shot.
  auto voices = mixer.activeVoices();
  ASSERT_EQ(voices.size(), 2u);
  EXPECT_FALSE(voices[0].oneShot);
  EXPECT_FLOAT_EQ(voices[0].gain, 0.5f);
  EXPECT_TRUE(voices[1].oneShot);
  EXPECT_EQ(voices[1].clip->name(), "shot");
  // Volume times scale: 0.5 * 0.6 = 0.3.
  EXPECT_FLOAT_EQ(voices[1].gain, 0.3f);
  Step(3, 0.02f);
  ASSERT_EQ(mixer.activeVoices().size(), 1u) << "the one-shot ended after its 0.05 s";
  EXPECT_NEAR(s->time(), 0.06f, 1e-5f);

  // A source with no clip of its own plays while its one-shot sounds.
  AudioSource* sfx = Speaker(nullptr, "sfx");
  sfx->PlayOneShot(Clip(0.05f));
  // isPlaying counts one-shots too, not only the source's own clip.
  EXPECT_TRUE(sfx->isPlaying());
  Step(3, 0.02f);
  EXPECT_FALSE(sfx->isPlaying());
}

// Full gain up to minDistance, zero from maxDistance, and (max - distance) / (max - min) between
// them. With 2 and 12, distance 7 gives 5 / 10 = 0.5 and 9.5 gives 0.25. The blend mixes that fade
// with full gain: at distance 12 a blend of 0.5 gives 0.5, and a blend of 0 ignores distance.
TEST_F(AudioTest, LinearRolloffBetweenMinAndMaxDistance) {
  AudioSource* s = Speaker(Clip(10));
  s->minDistance = 2;
  s->maxDistance = 12;
  s->Play();
  // Asks the mixer afresh on every call. No frame is stepped in this test, so a moved source must
  // show its new gain at once.
  const auto gain = [&] { return mixer.activeVoices().at(0).gain; };
  s->transform().SetPosition({20, 0, 0});
  s->spatialBlend = 1;
  EXPECT_FLOAT_EQ(gain(), 1.0f) << "no listener: no fade";

  GameObject::Create("ears")->AddComponent<AudioListener>()->transform().SetPosition({0, 0, 5});
  struct Case {
    float distance, blend, gain;
  };
  const std::vector<Case> cases = {{0, 1, 1},     {2, 1, 1},     {7, 1, 0.5f}, {9.5f, 1, 0.25f}, {12, 1, 0},
                                   {20, 1, 0},    {12, 0.5f, 0.5f}, {20, 0, 1}};
  for (const Case& c : cases) {
    // The listener sits at (0, 0, 5), so the y offset alone is the distance.
    s->transform().SetPosition({0, c.distance, 5});
    s->spatialBlend = c.blend;
    EXPECT_NEAR(gain(), c.gain, 1e-6f) << "distance " << c.distance << " blend " << c.blend;
  }
}

TEST_F(AudioTest, PauseSeekAndClipChange) {
  AudioSource* s = Speaker(Clip(1));
  s->SetTime(0.3f);
  s->Play();
  EXPECT_FLOAT_EQ(s->time(), 0.3f) << "a position set before Play is where it starts";
  Step(5, 0.02f);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  // Frames spent paused must not count: the position stays at 0.3 + 5 * 0.02 = 0.4.
  Step(5, 0.02f);
  EXPECT_NEAR(s->time(), 0.4f, 1e-5f);
  s->UnPause();
  Step(1, 0.02f);
  EXPECT_NEAR(s->time(), 0.42f, 1e-5f);
  // A seek while playing takes effect without another Play; the next frame counts on from 0.9.
  s->SetTime(0.9f);
  Step(1, 0.02f);
  EXPECT_NEAR(s->time(), 0.92f, 1e-5f);
  s->clip = Clip(1, "other");
  EXPECT_FALSE(s->isPlaying()) << "another clip stops what Play started";
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
  s->clip = nullptr;
  s->Play();
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, DestroyedSourceFallsSilent) {
  AudioSource* s = Speaker(Clip(1));
  s->Play();
  // Gives the source two voices, its clip and a one-shot, and both must go with it.
  s->PlayOneShot(Clip(1));
  Destroy(&s->gameObject());
  Step();
  EXPECT_TRUE(mixer.activeVoices().empty());
}

/// The device mixer on SDL's dummy driver: the same bookkeeping, with channels behind it.
class AudioDeviceTest : public AudioTest {
 protected:
  // Called in the argument of the base constructor, so the variable is set before that constructor
  // adds the subsystem. Setting it in this class's constructor body would come too late.
  static AudioSubsystem::Output WithDummyDriver() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return AudioSubsystem::Output::Device;
  }
  AudioDeviceTest() : AudioTest(WithDummyDriver()) {}
  // The variable belongs to the whole process and would otherwise reach later tests.
  ~AudioDeviceTest() override { unsetenv("SDL_AUDIODRIVER"); }
};

TEST_F(AudioDeviceTest, PlaysOnTheDeviceWithTheSameBookkeeping) {
  if (!mixer.hasDevice()) GTEST_SKIP() << "SDL's dummy audio driver is not available";
  AudioSource* music = Speaker(Clip(0.1f), "music");
  music->loop = true;
  music->SetTime(0.05f);
  music->Play();
  music->PlayOneShot(Clip(0.03f), 0.5f);
  // The loop goes from 0.05 to 0.11 s and wraps at 0.1 to 0.01. The 0.03 s one-shot ends on the
  // way, which leaves one voice.
  Step(3, 0.02f);
  EXPECT_NEAR(music->time(), 0.01f, 1e-5f) << "wrapped";
  EXPECT_EQ(mixer.activeVoices().size(), 1u);
  music->Pause();
  // A seek while paused is kept, and UnPause goes on from it: 0.02 + 0.02 = 0.04.
  music->SetTime(0.02f);
  music->UnPause();
  Step(1, 0.02f);
  EXPECT_NEAR(music->time(), 0.04f, 1e-5f);
  music->Stop();
  EXPECT_TRUE(mixer.activeVoices().empty());
}

TEST_F(AudioDeviceTest, ALongClipIsMadeOffTheFrameAndKeepsItsPlace) {
  if (!mixer.hasDevice()) GTEST_SKIP() << "SDL's dummy audio driver is not available";
  // Described but not made: its samples are made when a device first needs them.
  auto loop = std::make_shared<const AudioClip>(AudioClip::Synthesise(
      nlohmann::json::parse(R"({"sequence": {"tempo": 60, "notes": ["A4 4", "C5 4"]}})"), "loop"));
  ASSERT_FALSE(loop->isReady());
  AudioSource* music = Speaker(loop, "music");
  music->Play();
  EXPECT_TRUE(music->isPlaying()) << "the voice counts from the start";
  // Step only moves game time, so the sleep gives the sample making real time to finish. The limit
  // on passes keeps a clip that never gets ready from hanging the test.
  for (int i = 0; i < 2000 && !loop->isReady(); ++i) {
    Step(1, 0.01f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(loop->isReady());
  Step(1, 0.01f);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_GT(music->time(), 0.0f) << "it joined the device where its voice had got to";
  // Two notes of 4 beats at 60 beats a minute make 8 s.
  EXPECT_FLOAT_EQ(loop->length(), 8.0f);
}

// Does not build on AudioTest, because the subsystem has to be added inside the test, after the
// driver name is set.
class AudioNoDeviceTest : public HeadlessTest {};

TEST_F(AudioNoDeviceTest, MissingDeviceFallsBackToSilenceWithOneInfoLine) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  auto& mixer = runtime->AddSubsystem<AudioSubsystem>(AudioSubsystem::Output::Device);
  unsetenv("SDL_AUDIODRIVER");
  EXPECT_FALSE(mixer.hasDevice());
  // The assert guards the index below and also proves that the fallback logs nothing else.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Info);
  auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
  s->clip = Clip(1);
  s->Play();
  Step(5, 0.02f);
  // Without a device the position still advances: 5 * 0.02 = 0.1.
  EXPECT_NEAR(s->time(), 0.1f, 1e-5f);
}

}  // namespace
