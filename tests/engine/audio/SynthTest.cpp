/*
 * Renders short sounds and judges them by what can be measured in the samples: their count, how
 * often they cross zero and the largest step between neighbours. The layer helper supplies the
 * input for the synth tests and for the music loop, and the same step measure later decides
 * whether a loop's end meets its start. The last test goes through JSON instead, checking clip
 * lengths worked out from the layer times and the exact message for each refused document.
 */
#include "engine/audio/Synth.h"
#include "engine/audio/SoundBank.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Attack and release are fixed, so a layer from here lasts hold + 0.06 s unless a test changes
// them. Fields not set here keep the defaults of SynthLayer.
SynthLayer Layer(SynthLayer::Wave wave, float frequency, float hold) {
    SynthLayer l;
    l.wave = wave;
    l.frequency = frequency;
    l.attack = 0.01f;
    l.hold = hold;
    l.release = 0.05f;
    return l;
}

// A sample of exactly zero counts as the upper side, so a wave that touches 0 on its way up is
// counted once. Both samples of a pair lie in [from, to).
int RisingZeroCrossings(const std::vector<float>& s, std::size_t from, std::size_t to) {
    int n = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if (s[i - 1] < 0.0f && s[i] >= 0.0f) ++n;
    return n;
}

// Gives 0 for fewer than two samples. The jump from the last sample back to the first is not
// included, so the tests can hold that seam against this value.
float LargestStep(const std::vector<float>& s) {
    float step = 0.0f;
    for (std::size_t i = 1; i < s.size(); ++i)
        step = std::max(step, std::fabs(s[i] - s[i - 1]));
    return step;
}

} // namespace

TEST(Synth, LengthIsKnownBeforeRenderingAndPitchIsRight) {
    SynthLayer late = Layer(SynthLayer::Wave::square, 220.0f, 0.2f);
    late.delay = 0.3f;
    const std::vector<SynthLayer> layers = {Layer(SynthLayer::Wave::sine, 440.0f, 1.0f), late};
    // The layer that ends last sets the length: the sine takes 0.01 + 1.0 + 0.05 = 1.06 s, the
    // delayed square only 0.3 + 0.01 + 0.2 + 0.05 = 0.56 s.
    EXPECT_FLOAT_EQ(Synth::Length(layers), 1.06f);
    const std::vector<float> samples = Synth::Render(layers);
    EXPECT_EQ(samples.size(), static_cast<std::size_t>(Synth::Frames(1.06f)));

    const std::vector<float> sine = Synth::Render({Layer(SynthLayer::Wave::sine, 440.0f, 1.0f)});
    // The window is half a second at any sample rate, so 440 Hz gives 220 crossings. One more or
    // less is allowed because the window may open anywhere in a cycle.
    EXPECT_NEAR(RisingZeroCrossings(sine, 441, 441 + Synth::kSampleRate / 2), 220, 1);

    SynthLayer glide = Layer(SynthLayer::Wave::sine, 200.0f, 1.0f);
    glide.frequencyEnd = 800.0f;
    const std::vector<float> up = Synth::Render({glide});
    const std::size_t tenth = Synth::kSampleRate / 10;
    // Only the rise is checked, not the shape of the glide: a tenth of a second holds 20 cycles at
    // 200 Hz and 80 at 800 Hz.
    EXPECT_LT(RisingZeroCrossings(up, 0, tenth), RisingZeroCrossings(up, up.size() - tenth, up.size()));
}

TEST(Synth, NoiseRepeatsForItsSeed) {
    SynthLayer noise = Layer(SynthLayer::Wave::noise, 8000.0f, 0.1f);
    const std::vector<float> a = Synth::Render({noise});
    // Exact equality of two separate renders: the noise may depend on the layer alone, not on
    // anything carried over from the render before.
    EXPECT_EQ(a, Synth::Render({noise}));
    noise.seed = 7;
    EXPECT_NE(a, Synth::Render({noise}));
}

TEST(Synth, ClosedLoopsHaveNoStepAtTheSeam) {
    for (SynthLayer::Wave wave : {SynthLayer::Wave::noise, SynthLayer::Wave::saw, SynthLayer::Wave::sine}) {
        SynthLayer layer = Layer(wave, 97.0f, 1.0f);
        layer.lowpass = 2000.0f;
        // Without a release the layer is cut off at full level after 1.01 s, which is 97.97 cycles
        // of 97 Hz, so the raw end does not fall on a whole cycle.
        layer.release = 0.0f;
        std::vector<float> loop = Synth::Render({layer});
        Synth::CloseLoop(loop, Synth::Frames(0.1f));
        // This is the step a looping player makes when it wraps. It may be no larger than a step
        // the wave already makes inside the loop.
        const float seam = std::fabs(loop.front() - loop.back());
        EXPECT_LE(seam, LargestStep(loop)) << static_cast<int>(wave);
    }
}

TEST(MusicLoop, NotesAreTunedFromA4) {
    struct Case {
        const char* token;
        float hz; // 0: not a note
    };
    // An octave halves or doubles, and a semitone is a factor of 2^(1/12): C4 lies nine below A4,
    // 440 * 2^(-9/12) = 261.63. The refused tokens have a wrong letter, no octave or something
    // after it.
    for (Case c : {Case{"A4", 440.0f}, Case{"A3", 220.0f}, Case{"C4", 261.63f}, Case{"F#2", 92.5f},
                   Case{"Bb4", 466.16f}, Case{"E1", 41.2f}, Case{"H2", 0.0f}, Case{"C", 0.0f},
                   Case{"x", 0.0f}, Case{"C#", 0.0f}, Case{"D4x", 0.0f}}) {
        const auto hz = MusicLoop::NoteFrequency(c.token);
        EXPECT_EQ(hz.has_value(), c.hz > 0.0f) << c.token;
        if (hz) {
            EXPECT_NEAR(*hz, c.hz, 0.01f) << c.token;
        }
    }
}

TEST(MusicLoop, RendersItsLengthAndFlowsFromItsEndIntoItsStart) {
    MusicLoop loop;
    loop.bpm = 120.0f;
    loop.steps = 16;
    SynthLayer tone = Layer(SynthLayer::Wave::triangle, 440.0f, 0.1f);
    // The tone now lasts 0.01 + 0.1 + 0.4 = 0.51 s, while a step is 2 s / 16 = 0.125 s, so a note
    // in the last step outlasts the loop.
    tone.release = 0.4f;
    loop.instruments["tone"] = {tone};
    // The last note rings on past the end of the loop.
    loop.tracks.push_back({"tone", 1.0f, {"C4", ".", ".", ".", "E4", "-", ".", "G3"}});
    const std::vector<float> samples = loop.Render();
    EXPECT_FLOAT_EQ(loop.Length(), 2.0f);
    ASSERT_EQ(samples.size(), static_cast<std::size_t>(Synth::Frames(2.0f)));
    // Two samples are added so that one of them crossing zero does not fail the check.
    EXPECT_GT(std::fabs(samples.front()) + std::fabs(samples[10]), 0.0f);
    EXPECT_LE(std::fabs(samples.front() - samples.back()), LargestStep(samples));
}

TEST(SoundBank, ReadsSoundsAndMusicAndRefusesWhatItCannotPlay) {
    // The two pattern strings hold four tokens each, together the eight steps of the tune.
    const nlohmann::json good = nlohmann::json::parse(R"({
        "sounds": {
            "shot": {"volume": 0.5, "voices": 3, "layers": [{"wave": "noise", "hold": 0.1, "release": 0.2}]},
            "hum": {"loop": true, "layers": [{"wave": "saw", "frequency": 55, "attack": 0, "hold": 1, "release": 0}]}
        },
        "music": {
            "tune": {"bpm": 120, "steps": 8, "instruments": {"lead": [{"wave": "square"}]},
                     "tracks": [{"instrument": "lead", "pattern": ["C4 - . E4", "x . . ."]}]}
        }})");
    std::string error;
    const auto bank = SoundBank::FromJson(good, error);
    ASSERT_TRUE(bank) << error;
    // Hold and release give 0.3 s; the other 0.005 s comes from the defaults of the layer.
    EXPECT_NEAR(bank->Clip("shot").length, 0.305f, 1e-5f);
    EXPECT_EQ(bank->Find("shot")->maxVoices, 3);
    // Closing the loop shortens the clip by the crossfade: 1 s becomes 0.9 s.
    EXPECT_NEAR(bank->Clip("hum").length, 1.0f - SoundBank::kLoopCrossfade, 1e-5f);
    EXPECT_FLOAT_EQ(bank->Clip("tune").length, 1.0f);
    // Music loops although its JSON has no "loop" key.
    EXPECT_TRUE(bank->Find("tune")->loop);
    EXPECT_TRUE(bank->Clip("missing").empty());

    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {R"({"sounds": {"a": {"layers": [{"frequncy": 3}]}}})",
         "/sounds/a/layers/0/frequncy: is not a known key"},
        {R"({"sounds": {"a": {"layers": []}}})", "/sounds/a/layers: must be a list of at least one entry"},
        {R"({"sounds": {"a": {"layers": [{"attack": 0, "hold": 0, "release": 0}]}}})",
         "/sounds/a/layers/0: must last longer than no time"},
        {R"({"sounds": {"a": {"layers": [{"frequency": -5}]}}})",
         "/sounds/a/layers/0/frequency: must be from 1 to 20000"},
        {R"({"sounds": {"a": {"loop": true, "layers": [{"hold": 0.1}]}}})",
         "/sounds/a: a loop must last longer than three times its crossfade of 0.1 s"},
        {R"({"music": {"m": {"instruments": {"i": [{}]}, "tracks": [{"instrument": "j", "pattern": "x"}]}}})",
         "/music/m/tracks/0/instrument: names no instrument"},
        {R"({"music": {"m": {"instruments": {"i": [{}]}, "tracks": [{"instrument": "i", "pattern": "C4 Q4"}]}}})",
         "/music/m/tracks/0/pattern: 'Q4' is not a note (like C3 or F#2), x, - or ."},
        {R"({"voices": {}})", "/voices: is not a known key"},
    };
    for (const Case& c : cases) {
        // Emptied so that a message from the case before cannot stand in for this one.
        error.clear();
        EXPECT_FALSE(SoundBank::FromJson(nlohmann::json::parse(c.json), error)) << c.json;
        EXPECT_EQ(error, c.error) << c.json;
    }
}
