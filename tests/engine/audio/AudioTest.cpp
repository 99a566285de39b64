/*
 * Checks the bookkeeping of AudioSource and the gain arithmetic of AudioMixer without listening to
 * samples. The source tests give it a clip of known length, tick a world and read the play state,
 * the clock and the list of one-shots. The mixer test needs no world: it exposes parameters,
 * builds groups on top of them and reads the resulting gains.
 */
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"

#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace engine;

namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSource* MakeSource(bool playOnAwake) {
        BuildScope scope(world);
        auto* source = world.CreateGameObject("Engine")->AddComponent<AudioSource>();
        // A clip here is a name and a length. The 2 seconds decide when the clock ends or wraps in
        // the tests below.
        source->SetClip({"engine_loop", 2.0f});
        source->SetPlayOnAwake(playOnAwake);
        return source;
    }
    void Run(float seconds, float dt = 0.125f) {
        // A time of 0 runs no tick, which lets a step check the effect of its call alone.
        for (float t = 0; t < seconds - 1e-4f; t += dt)
            world.Tick(dt);
    }
    World world;
};

} // namespace

TEST_F(AudioSourceTest, PlaybackStatesFollowTheCalls) {
    // The steps share one source, so each begins where the one before it ended and their order
    // matters.
    struct Step {
        const char* what;
        void (*act)(AudioSource&);
        float seconds;
        bool playing;
        bool paused;
        float time;
    };
    // The clock runs 0.5, holds through the pause, goes on to 1.0 and ends at 2.0, where a clip
    // that does not loop stops and returns to 0. Looping for 2.5 seconds wraps once to 0.5. At
    // pitch 2, half a second adds 1.0 to 0.25.
    const Step steps[] = {
        {"play", [](AudioSource& s) { s.Play(); }, 0.5f, true, false, 0.5f},
        {"pause holds the clock", [](AudioSource& s) { s.Pause(); }, 1.0f, false, true, 0.5f},
        {"unpause resumes", [](AudioSource& s) { s.UnPause(); }, 0.5f, true, false, 1.0f},
        {"a one-shot clip ends", [](AudioSource&) {}, 1.0f, false, false, 0.0f},
        {"pause while stopped does nothing", [](AudioSource& s) { s.Pause(); }, 0.0f, false, false, 0.0f},
        {"a loop starts over",
         [](AudioSource& s) {
             s.SetLoop(true);
             s.Play();
         },
         2.5f, true, false, 0.5f},
        {"play restarts", [](AudioSource& s) { s.Play(); }, 0.25f, true, false, 0.25f},
        {"pitch speeds the clock", [](AudioSource& s) { s.SetPitch(2.0f); }, 0.5f, true, false, 1.25f},
        {"stop", [](AudioSource& s) { s.Stop(); }, 0.5f, false, false, 0.0f},
    };
    AudioSource* source = MakeSource(false);
    for (const Step& step : steps) {
        step.act(*source);
        Run(step.seconds);
        EXPECT_EQ(source->isPlaying(), step.playing) << step.what;
        EXPECT_EQ(source->isPaused(), step.paused) << step.what;
        EXPECT_FLOAT_EQ(source->time(), step.time) << step.what;
    }
}

TEST_F(AudioSourceTest, OneShotsPlayAlongsideAndPauseWithTheSource) {
    AudioSource* source = MakeSource(false);
    source->PlayOneShot({"shot", 0.5f});
    source->PlayOneShot({"shot", 0.25f}, 0.5f);
    // An empty clip is dropped, so the list holds 2 entries and not 3.
    source->PlayOneShot({});
    EXPECT_FALSE(source->isPlaying());
    ASSERT_EQ(source->oneShots().size(), 2u);
    Run(0.25f);
    EXPECT_EQ(source->oneShots().size(), 1u);
    // The source itself is not playing, yet Pause must hold its one-shots: the remaining shot has
    // 0.25 seconds left and still has them after a second of waiting.
    source->Pause();
    Run(1.0f);
    EXPECT_EQ(source->oneShots().size(), 1u);
    source->UnPause();
    Run(0.25f);
    EXPECT_TRUE(source->oneShots().empty());
    source->PlayOneShot({"shot", 0.5f});
    source->Stop();
    EXPECT_TRUE(source->oneShots().empty());
}

TEST_F(AudioSourceTest, EnablingPlaysOnAwakeAndDisablingStops) {
    AudioSource* source = MakeSource(true);
    // True before the first tick, so playing starts with the source and not with an update.
    EXPECT_TRUE(source->isPlaying());
    Run(0.5f);
    // Disabling acts as a stop, not a pause: the clock goes back to 0, and enabling starts the
    // clip anew.
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    source->SetEnabled(true);
    EXPECT_TRUE(source->isPlaying());

    AudioSource* silent = MakeSource(false);
    silent->SetClip({});
    silent->Play();
    EXPECT_FALSE(silent->isPlaying());
    // Out-of-range values are clamped: volume to at most 1, pitch to no less than 0, so the clock
    // cannot run backwards.
    silent->SetVolume(1.5f);
    silent->SetPitch(-1.0f);
    EXPECT_EQ(silent->volume(), 1.0f);
    EXPECT_EQ(silent->pitch(), 0.0f);
}

TEST(AudioMixer, ExposedDecibelsSetGroupGains) {
    AudioMixer mixer;
    mixer.ExposeParameter("MusicVolume");
    mixer.ExposeParameter("SfxVolume");
    // About half as a gain. Master is the parent of both groups below, so their own gains are
    // multiplied by it.
    mixer.ExposeParameter("MasterVolume", -6.0206f);
    EXPECT_TRUE(mixer.AddGroup("Master", "", "MasterVolume"));
    EXPECT_TRUE(mixer.AddGroup("Music", "Master", "MusicVolume"));
    EXPECT_TRUE(mixer.AddGroup("Sfx", "Master", "SfxVolume"));
    // Refused in turn for an unknown parent, a parameter that was not exposed, and a name already
    // taken.
    EXPECT_FALSE(mixer.AddGroup("Voice", "Nowhere"));
    EXPECT_FALSE(mixer.AddGroup("Voice", "", "VoiceVolume"));
    EXPECT_FALSE(mixer.AddGroup("Music"));

    struct Case {
        float volume; // the settings slider's linear volume
        float gain;   // of the music group, under the master at half
    };
    for (Case c : {Case{1.0f, 0.5f}, Case{0.8f, 0.4f}, Case{0.5f, 0.25f}, Case{0.0001f, 0.0f}}) {
        // The slider's 0.8 becomes about -1.94 dB and comes back as 0.8, which the master halves
        // to 0.4. The lowest, 0.0001, is -80 dB.
        EXPECT_TRUE(mixer.SetFloat("MusicVolume", 20.0f * std::log10(c.volume)));
        EXPECT_NEAR(mixer.GroupGain("Music"), c.gain, 1e-4f) << c.volume;
    }
    EXPECT_NEAR(mixer.GroupGain("Sfx"), 0.5f, 1e-4f);
    EXPECT_EQ(mixer.GroupGain("Unknown"), 1.0f);

    // A value no parameter holds, to show that a failed GetFloat leaves its argument alone.
    float db = 1.0f;
    EXPECT_FALSE(mixer.SetFloat("Missing", 0.0f));
    EXPECT_FALSE(mixer.GetFloat("Missing", db));
    EXPECT_EQ(db, 1.0f);
    EXPECT_TRUE(mixer.GetFloat("MusicVolume", db));
    EXPECT_FLOAT_EQ(db, -80.0f);
    // Clearing brings back the value given when the parameter was exposed, here the default of 0
    // dB, in place of the -80 left by the loop.
    EXPECT_TRUE(mixer.ClearFloat("MusicVolume"));
    EXPECT_TRUE(mixer.GetFloat("MusicVolume", db));
    EXPECT_EQ(db, 0.0f);
}
