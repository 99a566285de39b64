/*
 * Plays made-up sounds through a mixer and reads the interleaved stereo it writes. A constant
 * sound makes the output show gain and pan alone, while a ramp makes each sample tell which frame
 * a voice has reached. Voices are started with Play, which returns an id, or 0 when refused; that
 * id is then used to change, stop or query the voice between mixed blocks.
 */
#include "engine/audio/VoiceMixer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// The default 4000 frames are more than any test here mixes from such a sound, so a constant voice
// does not run out by itself.
SoundBank::Sound Constant(float value, int frames = 4000, int maxVoices = 8) {
    SoundBank::Sound sound;
    sound.name = "constant";
    sound.maxVoices = maxVoices;
    sound.samples.assign(static_cast<std::size_t>(frames), value);
    return sound;
}

// 0, 1/n, 2/n …: the sample shows where a voice is.
SoundBank::Sound Ramp(int frames) {
    SoundBank::Sound sound;
    sound.name = "ramp";
    for (int i = 0; i < frames; ++i)
        sound.samples.push_back(static_cast<float>(i) / static_cast<float>(frames));
    return sound;
}

// The buffer holds two floats per frame, left then right, while the mixer is told the number of
// frames. Frame i is at out[2 * i] and out[2 * i + 1].
std::vector<float> Mix(VoiceMixer& mixer, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    mixer.Mix(out.data(), frames);
    return out;
}

VoiceMixer::Params Gain(float gain, float pan = 0.0f) {
    VoiceMixer::Params p;
    p.gain = gain;
    p.pan = pan;
    return p;
}

} // namespace

TEST(VoiceMixer, SumsVoicesAndClipsTheSum) {
    struct Voice {
        float value;
        float gain;
    };
    struct Case {
        const char* what;
        std::vector<Voice> voices;
        float expected;
    };
    const Case cases[] = {
        {"one voice at full", {{0.5f, 1.0f}}, 0.5f},
        {"gain scales", {{0.5f, 0.5f}}, 0.25f},
        {"two voices add", {{0.25f, 1.0f}, {0.25f, 1.0f}}, 0.5f},
        {"opposites cancel", {{0.5f, 1.0f}, {-0.5f, 1.0f}}, 0.0f},
        {"too loud clips at the top", {{0.8f, 1.0f}, {0.8f, 1.0f}}, 1.0f},
        {"too loud clips at the bottom", {{-0.7f, 1.0f}, {-0.7f, 1.0f}, {-0.7f, 1.0f}}, -1.0f},
        {"nothing is silence", {}, 0.0f},
    };
    // A new mixer for each case, so no voice carries over into the next sum.
    for (const Case& c : cases) {
        VoiceMixer mixer;
        std::vector<SoundBank::Sound> sounds;
        sounds.reserve(c.voices.size());
        // All sounds are stored before the first is played, so the vector cannot move one that a
        // voice is using.
        for (const Voice& v : c.voices)
            sounds.push_back(Constant(v.value));
        for (std::size_t i = 0; i < sounds.size(); ++i)
            ASSERT_NE(mixer.Play(sounds[i], Gain(c.voices[i].gain)), 0u) << c.what;
        const std::vector<float> out = Mix(mixer, 64);
        // The very first frame must match too: a new voice starts at its gain and does not fade
        // in. Clipping works on the sum, 0.8 + 0.8 = 1.6 becoming 1.
        for (float s : out)
            ASSERT_FLOAT_EQ(s, c.expected) << c.what;
    }
}

TEST(VoiceMixer, NewVoicesTakeThePlaceOfTheQuietestThenTheOldest) {
    struct Start {
        int sound; // 0 or 1
        float gain;
        bool accepted;
    };
    struct Case {
        const char* what;
        int maxVoices;
        int perSound;
        std::vector<Start> starts;
        std::vector<bool> playing; // each start's voice afterwards
    };
    // The two numbers are the overall limit and the limit per sound. In the fourth case the voice
    // of sound 1 stays although it is the quietest, because only sound 0 is over its limit; in the
    // last the overall limit of 3 is reached, so the 0.2 voice goes.
    const Case cases[] = {
        {"the quietest of the sound goes",
         8,
         2,
         {{0, 0.5f, true}, {0, 0.2f, true}, {0, 0.5f, true}},
         {true, false, true}},
        {"of equals the oldest goes",
         8,
         2,
         {{0, 0.5f, true}, {0, 0.5f, true}, {0, 0.5f, true}},
         {false, true, true}},
        {"a quieter newcomer is refused",
         8,
         2,
         {{0, 0.5f, true}, {0, 0.5f, true}, {0, 0.1f, false}},
         {true, true, false}},
        {"the sound's limit leaves other sounds alone",
         8,
         1,
         {{1, 0.1f, true}, {0, 0.5f, true}, {0, 0.5f, true}},
         {true, false, true}},
        {"over the overall limit the quietest of all goes",
         3,
         8,
         {{1, 0.3f, true}, {0, 0.2f, true}, {1, 0.4f, true}, {0, 0.4f, true}},
         {true, false, true, true}},
    };
    for (const Case& c : cases) {
        SoundBank::Sound sounds[] = {Constant(0.1f, 4000, c.perSound), Constant(0.1f, 4000, c.perSound)};
        VoiceMixer mixer(c.maxVoices);
        std::vector<VoiceMixer::VoiceId> ids;
        for (const Start& s : c.starts) {
            ids.push_back(mixer.Play(sounds[s.sound], Gain(s.gain)));
            EXPECT_EQ(ids.back() != 0, s.accepted) << c.what;
        }
        // Asked before anything is mixed: a replaced voice stops counting as playing at once, even
        // if it still has to fade. The id 0 of a refused start also reads as not playing.
        for (std::size_t i = 0; i < ids.size(); ++i)
            EXPECT_EQ(mixer.IsPlaying(ids[i]), c.playing[i]) << c.what << ": start " << i;
        // The replaced voice fades out within a block and leaves no trace.
        Mix(mixer, 256);
        EXPECT_LE(mixer.ActiveVoices(), c.maxVoices) << c.what;
    }
}

TEST(VoiceMixer, PauseHoldsTheSampleAndResumesThere) {
    const SoundBank::Sound ramp = Ramp(10000);
    VoiceMixer mixer;
    VoiceMixer::Params p = Gain(1.0f);
    const VoiceMixer::VoiceId id = mixer.Play(ramp, p);
    std::vector<float> out = Mix(mixer, 700);
    // The position counts frames of the sound, not floats of the output.
    const double held = mixer.Position(id);
    EXPECT_DOUBLE_EQ(held, 700.0);

    p.paused = true;
    mixer.Set(id, p);
    // Pausing silences the voice from the next frame, with no glide as there is after Stop; the
    // ramp is at 0.07 here, so a fade would show.
    for (float s : Mix(mixer, 2000))
        ASSERT_EQ(s, 0.0f);
    EXPECT_DOUBLE_EQ(mixer.Position(id), held);

    p.paused = false;
    mixer.Set(id, p);
    out = Mix(mixer, 3);
    // The voice comes back at full gain on the frame it was held at. out[4] is the left side of
    // the third frame, hence sample 702.
    EXPECT_FLOAT_EQ(out[0], ramp.samples[700]);
    EXPECT_FLOAT_EQ(out[4], ramp.samples[702]);
}

TEST(VoiceMixer, PansBetweenTheSpeakers) {
    struct Case {
        float pan;
        float left;
        float right;
    };
    const SoundBank::Sound sound = Constant(0.5f);
    // Pan only turns down the far side: at 0.5 the left gets 0.5 * (1 - 0.5) = 0.25 and the right
    // keeps 0.5, and in the centre both stay full. Values beyond the ends act like the ends, so -3
    // equals -1.
    for (Case c : {Case{-1.0f, 0.5f, 0.0f}, Case{1.0f, 0.0f, 0.5f}, Case{0.0f, 0.5f, 0.5f},
                   Case{0.5f, 0.25f, 0.5f}, Case{-3.0f, 0.5f, 0.0f}}) {
        VoiceMixer mixer;
        mixer.Play(sound, Gain(1.0f, c.pan));
        const std::vector<float> out = Mix(mixer, 8);
        // Left and right of the fourth frame.
        EXPECT_FLOAT_EQ(out[6], c.left) << c.pan;
        EXPECT_FLOAT_EQ(out[7], c.right) << c.pan;
    }
}

TEST(VoiceMixer, LoopsWrapAndOneShotsEnd) {
    const SoundBank::Sound ramp = Ramp(100);
    VoiceMixer mixer;
    VoiceMixer::Params looping = Gain(1.0f);
    looping.loop = true;
    const VoiceMixer::VoiceId loop = mixer.Play(ramp, looping);
    // At gain 0 this voice adds nothing to the sum, so the output shows the loop alone, yet it
    // still moves on and ends after 100 frames.
    const VoiceMixer::VoiceId once = mixer.Play(ramp, Gain(0.0f));
    // 250 frames take the loop past its end twice and leave it halfway through the third pass.
    const std::vector<float> out = Mix(mixer, 250);
    for (int i = 0; i < 250; ++i)
        ASSERT_FLOAT_EQ(out[2 * static_cast<std::size_t>(i)], ramp.samples[static_cast<std::size_t>(i % 100)])
            << i;
    EXPECT_TRUE(mixer.IsPlaying(loop));
    EXPECT_FALSE(mixer.IsPlaying(once));
}

TEST(VoiceMixer, GainChangesAndStopsGlideWithoutAStep) {
    const SoundBank::Sound sound = Constant(0.5f);
    VoiceMixer mixer;
    const VoiceMixer::VoiceId id = mixer.Play(sound, Gain(1.0f));
    Mix(mixer, 64);
    mixer.Set(id, Gain(0.0f));
    std::vector<float> out = Mix(mixer, 100);
    // The sound is constant, so a difference between frames comes from the gain. At no more than
    // 0.01 a frame, the fall from 0.5 takes at least 50 frames.
    for (int i = 1; i < 100; ++i)
        ASSERT_LE(out[2 * static_cast<std::size_t>(i - 1)] - out[2 * static_cast<std::size_t>(i)], 0.01f);
    mixer.Set(id, Gain(1.0f));
    // Long enough for the gain to climb back, which the check of out[0] below relies on.
    Mix(mixer, 64);
    mixer.Stop(id);
    // The id is dead as soon as Stop is called, while the voice is still heard fading in the next
    // block.
    EXPECT_FALSE(mixer.IsPlaying(id));
    out = Mix(mixer, 100);
    EXPECT_GT(out[0], 0.49f);
    // Index 198 is the left side of the last of the 100 frames.
    EXPECT_LT(out[198], 0.01f);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
    for (float s : Mix(mixer, 10))
        EXPECT_EQ(s, 0.0f);
}
