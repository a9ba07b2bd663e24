/*
 * Synthesises clips from JSON descriptions and checks the samples that come out, without a runtime
 * or an audio device. The expected values follow from arithmetic on the default rate of 44100
 * samples per second: phase for waveforms, time for envelopes and beats for sequences. Further
 * tests cover panning, the two sample formats, seeded noise and the messages for faulty
 * descriptions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.h"

namespace {
using nlohmann::json;

// Text that is not valid JSON throws the parser's own exception, not `AudioDescriptionError`, so
// faulty descriptions in the tests below still have to be well-formed JSON.
AudioClip Make(const char* text) { return AudioClip::Synthesise(json::parse(text)); }

TEST(AudioClipSynthesis, WaveformsAtKnownPhases) {
  // 441 Hz at 44100 samples/s: one period is 100 samples, so sample n sits at phase n / 100.
  struct Case {
    const char* wave;
    int frame;
    float expected;
  };
  // The square is high in the first half of its period. The saw climbs from -1 to 1, so phase 0.25
  // gives 2 * 0.25 - 1 = -0.5. The triangle starts at -1, peaks at phase 0.5 and passes 0 at 0.25.
  const std::vector<Case> cases = {{"sine", 25, 1.0f},      {"sine", 75, -1.0f},      {"square", 10, 1.0f},
                                   {"square", 60, -1.0f},  {"saw", 25, -0.5f},       {"saw", 75, 0.5f},
                                   {"triangle", 0, -1.0f}, {"triangle", 50, 1.0f},   {"triangle", 25, 0.0f}};
  for (const Case& c : cases) {
    // Attack and release are set to 0 so that the envelope does not scale the samples. 0.01 s is
    // 441 samples, enough for the highest frame tested, 75.
    json d = {{"wave", c.wave}, {"frequency", 441}, {"duration", 0.01}, {"envelope", {{"attack", 0}, {"release", 0}}}};
    const AudioClip clip = AudioClip::Synthesise(d);
    EXPECT_NEAR(clip.Sample(c.frame, 0), c.expected, 1e-4f) << c.wave << " at " << c.frame;
    d["volume"] = 0.5;
    EXPECT_NEAR(AudioClip::Synthesise(d).Sample(c.frame, 0), c.expected * 0.5f, 1e-4f) << c.wave << " at half volume";
  }
}

TEST(AudioClipSynthesis, EnvelopeShapesTheToneInsideItsDuration) {
  const AudioClip clip = Make(R"({"wave": "square", "frequency": 441, "duration": 1.0,
      "envelope": {"attack": 0.1, "decay": 0.1, "sustain": 0.5, "release": 0.1}})");
  EXPECT_EQ(clip.frequency(), 44100);
  EXPECT_EQ(clip.channels(), 1);
  EXPECT_EQ(clip.samples(), 44100);
  EXPECT_FLOAT_EQ(clip.length(), 1.0f);
  // Frames chosen where the square wave is high, so each sample is the envelope's level.
  const std::vector<std::pair<int, float>> levels = {
      {2205, 0.5f}, {6615, 0.75f}, {22010, 0.5f}, {41910, 0.5f * (1.0f - 41910.0f / 44100) / 0.1f}};
  // 2205 is 0.05 s, halfway up the attack; 6615 is 0.15 s, halfway down the decay from 1 to 0.5;
  // 22010 lies in the sustain. 41910 is about 0.950 s, where the release has brought 0.5 down to
  // about 0.248. The release therefore takes the last 0.1 s of the duration instead of adding to
  // it.
  for (const auto& [frame, level] : levels) EXPECT_NEAR(clip.Sample(frame, 0), level, 2e-3f) << "frame " << frame;
  EXPECT_NEAR(clip.Sample(clip.samples() - 1, 0), 0.0f, 1e-3f) << "the release ends in silence";
}

TEST(AudioClipSynthesis, SequenceLaysNotesAndRestsOnTheBeat) {
  const AudioClip clip = Make(R"({"sequence": {"tempo": 120, "tone": {"wave": "sine"},
      "notes": ["A4 1", "- 1", {"note": "C5", "beats": 0.5}]}})");
  // At tempo 120 a beat is 0.5 s, so 1 + 1 + 0.5 beats give 1.25 s.
  EXPECT_FLOAT_EQ(clip.length(), 1.25f) << "two and a half beats of half a second";
  int rising = 0;
  float peakRest = 0, peakFirst = 0;
  for (int i = 1; i < clip.samples(); ++i) {
    const float v = clip.Sample(i, 0);
    // One beat is 22050 samples: the first holds A4, the second the rest, and C5 begins at 44100.
    if (i < 22050) {
      peakFirst = std::max(peakFirst, std::fabs(v));
      // Counts upward zero crossings, one per period: 440 Hz for 0.5 s gives 220, with one more or
      // less allowed at the edges of the note.
      if (clip.Sample(i - 1, 0) < 0 && v >= 0) ++rising;
    } else if (i < 44100) {
      peakRest = std::max(peakRest, std::fabs(v));
    }
  }
  EXPECT_NEAR(rising, 220, 1) << "A4 sounds at 440 Hz for half a second";
  EXPECT_GT(peakFirst, 0.9f);
  // Exactly zero, so A4 must not ring on into the rest.
  EXPECT_EQ(peakRest, 0.0f);
  EXPECT_GT(std::fabs(clip.Sample(44100 + 5000, 0)), 0.0f);
}

TEST(AudioClipSynthesis, StereoPanFormatsAndRepeatableNoise) {
  const AudioClip left = Make(R"({"channels": 2, "wave": "saw", "frequency": 200, "pan": -1, "duration": 0.1})");
  ASSERT_EQ(left.channels(), 2);
  float l = 0, r = 0;
  for (int i = 0; i < left.samples(); ++i) {
    l = std::max(l, std::fabs(left.Sample(i, 0)));
    r = std::max(r, std::fabs(left.Sample(i, 1)));
  }
  EXPECT_GT(l, 0.9f);
  // Fully to the left means exact silence on the right, not just a low level.
  EXPECT_EQ(r, 0.0f);

  const AudioClip asFloat = Make(R"({"wave": "sine", "frequency": 300, "duration": 0.1})");
  const AudioClip asInt = Make(R"({"wave": "sine", "frequency": 300, "duration": 0.1, "format": "int16"})");
  EXPECT_EQ(asInt.format(), AudioClip::Format::Int16);
  // A clip keeps its samples in the buffer of its own format and leaves the other one empty.
  EXPECT_EQ(asInt.int16Data().size(), static_cast<std::size_t>(asInt.samples()));
  EXPECT_TRUE(asInt.floatData().empty());
  // Allows one int16 step of rounding. The stride of 97 spreads about 46 comparisons over the 4410
  // samples.
  for (int i = 0; i < asFloat.samples(); i += 97) EXPECT_NEAR(asInt.Sample(i, 0), asFloat.Sample(i, 0), 1.0f / 32767);

  const char* noise = R"({"wave": "noise", "duration": 0.05, "seed": 7})";
  // The same seed must repeat the noise sample for sample, while a different seed must change it.
  EXPECT_EQ(Make(noise).floatData(), Make(noise).floatData());
  EXPECT_NE(Make(noise).floatData(), Make(R"({"wave": "noise", "duration": 0.05, "seed": 8})").floatData());
}

// Messages start with the path of the faulty field, with an index where the description holds a
// list: "sequence" for the single form, `sequences[0]` for the list form. Unknown fields are
// refused too, so a misspelt key does not go unnoticed.
TEST(AudioClipSynthesis, ErrorsNameTheField) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {R"([])", "a sound description is a JSON object"},
      {R"({})", "a sound needs \"wave\", \"tones\" or a sequence"},
      {R"({"wave": "sinus", "frequency": 440})", "wave: unknown waveform 'sinus'"},
      {R"({"wave": "sine", "frequency": "H4"})", "frequency: 'H4' is not a note name"},
      {R"({"wave": "sine", "frequency": 30000})", "frequency: 30000 Hz is outside"},
      {R"({"wave": "sine", "frequency": 440, "duration": 1000})", "duration: 1000 is outside 0..300"},
      {R"({"wave": "sine", "frequency": 440, "channels": 3})", "channels: 3 is outside 1..2"},
      {R"({"wave": "sine", "frequency": 440, "envelope": {"sustain": 2}})", "envelope.sustain: 2 is outside 0..1"},
      {R"({"tones": [{"wave": "sine", "frequency": 440}, {"wave": "sine"}]})", "tones[1]: a tone needs a frequency"},
      {R"({"tones": [{"wave": "sine", "frequency": 440, "freq": 3}]})", "tones[0]: unknown field 'freq'"},
      {R"({"sequence": {"notes": ["C4 x"]}})", "sequence.notes[0]: 'C4 x' is not \"PITCH BEATS\""},
      {R"({"sequences": [{"notes": ["C4 1", "Q4 1"]}]})", "sequences[0].notes[1]: 'Q4' is not a note name"},
      {R"({"sequence": {"notes": ["C4 0"]}})", "sequence.notes[0]: a note lasts more than 0 beats"},
  };
  for (const auto& [text, fragment] : cases) {
    try {
      Make(text);
      ADD_FAILURE() << "no error for " << text;
    } catch (const AudioDescriptionError& e) {
      // Looks for a fragment, so the wording around it may change; the path and the quoted value
      // in the table may not.
      EXPECT_NE(std::string(e.what()).find(fragment), std::string::npos) << e.what() << "\nwanted: " << fragment;
    }
  }
}

}  // namespace
