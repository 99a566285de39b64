/*
 * Listens to what AudioSystem mixes and compares the loudness of the last frame with the value
 * that volumes, groups, ducking and panning should give. Sources and UI taps start sounds from the
 * bank, the world's tick drives the mix, and a null output hands the samples to a listener that
 * keeps them for the checks. The sounds are constant levels, so a peak is simply level times gain.
 * Levels are often read a frame after a change, because only the last frame counts and the one
 * before it gives the change room to settle.
 */
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/audio/SoundBank.h"

#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A world that is heard: every frame's mix is kept, left channel only.
class AudioSystemTest : public ::testing::Test {
protected:
    AudioSystemTest() {
        SoundBank::Sound hum;
        hum.name = "hum";
        // One second at a flat 0.5. With no waveform the expected peak does not depend on where in
        // the sound a frame falls.
        hum.samples.assign(Synth::kSampleRate, 0.5f);
        bank.Add(hum);
        // A copy of "hum", so the name and samples both have to be replaced before it is added. It
        // lasts a tenth of a second at 0.25.
        SoundBank::Sound click = hum;
        click.name = "click";
        click.samples.assign(Synth::kSampleRate / 10, 0.25f);
        bank.Add(click);
        // The parameter comes first, since AddGroup refuses a volume parameter that has not been
        // exposed.
        audio.mixer().ExposeParameter("MusicVolume");
        audio.mixer().AddGroup("Music", "", "MusicVolume");
        audio.SetBank(&bank);
        auto output = std::make_unique<NullAudioOutput>(audio.voices());
        // The samples are interleaved, left then right, so frame i has its left sample at 2 * i
        // and the buffer holds 2 * frames values. The last mix replaces the one before it.
        output->SetListener([this](const float* mix, int frames) {
            last.clear();
            for (int i = 0; i < frames; ++i)
                last.push_back(mix[2 * i]);
            lastStereo.assign(mix, mix + 2 * frames);
        });
        audio.SetOutput(std::move(output));
    }

    AudioSource* MakeSource(const char* clip) {
        // Clip and flag are set while the scope is open, so the source is fully set up by the time
        // building ends.
        BuildScope scope(world);
        auto* source = world.CreateGameObject("Speaker")->AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetClip(bank.Clip(clip));
        return source;
    }
    // The last frame's mix, both channels.
    std::vector<float> lastStereo;
    // The loudest sample of the last frame once `seconds` have gone by.
    float Run(float seconds) {
        // The slack keeps rounding in the repeated 1/60 steps from adding a frame.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame)
            world.Tick(kFrame);
        float peak = 0.0f;
        for (float s : last)
            peak = std::max(peak, std::fabs(s));
        return peak;
    }

    World world;
    AudioSystem& audio = world.System<AudioSystem>();
    SoundBank bank;
    std::vector<float> last;
};

} // namespace

TEST_F(AudioSystemTest, SourcesAreHeardAsTheyPlayPauseAndStop) {
    AudioSource* source = MakeSource("hum");
    source->SetLoop(true);
    EXPECT_EQ(Run(kFrame), 0.0f);
    source->Play();
    EXPECT_FLOAT_EQ(Run(kFrame), 0.5f);
    source->SetVolume(0.5f);
    // The second of two frames is measured: 0.5 times a volume of 0.5.
    EXPECT_FLOAT_EQ(Run(2 * kFrame), 0.25f);
    source->Pause();
    EXPECT_EQ(Run(1.0f), 0.0f);
    source->UnPause();
    EXPECT_FLOAT_EQ(Run(2 * kFrame), 0.25f);
    source->SetMute(true);
    EXPECT_EQ(Run(2 * kFrame), 0.0f);
    source->SetMute(false);
    EXPECT_FLOAT_EQ(Run(2.0f), 0.25f) << "a loop plays on past its end";
    source->Stop();
    // Silence is only asked of the frame after this one; by then the voice must have been given
    // back as well.
    Run(kFrame);
    EXPECT_EQ(Run(kFrame), 0.0f);
    EXPECT_EQ(audio.voices().ActiveVoices(), 0);
}

TEST_F(AudioSystemTest, GroupVolumesInDecibels) {
    struct Case {
        float decibels;
        float peak;
    };
    AudioSource* source = MakeSource("hum");
    source->SetLoop(true);
    source->SetOutputAudioMixerGroup("Music");
    source->Play();
    // Gain is 10^(dB / 20): 20 * log10(0.8) turns back into 0.8 and takes the hum from 0.5 to 0.4,
    // and -6.0206 dB halves it to 0.25.
    for (Case c : {Case{0.0f, 0.5f}, Case{20.0f * std::log10(0.8f), 0.4f}, Case{-6.0206f, 0.25f},
                   Case{AudioMixer::kSilentDecibels, 0.0f}}) {
        audio.mixer().SetFloat("MusicVolume", c.decibels);
        EXPECT_NEAR(Run(2 * kFrame), c.peak, 1e-4f) << c.decibels;
    }
}

TEST_F(AudioSystemTest, OneShotsEndByThemselvesOrWithTheSource) {
    AudioSource* source = MakeSource("hum");
    source->PlayOneShot(bank.Clip("click"));
    source->PlayOneShot(bank.Clip("click"), 2.0f);
    // One-shots add up, and their scale may go above 1: 0.25 + 2 * 0.25 = 0.75.
    EXPECT_FLOAT_EQ(Run(kFrame), 0.75f);
    EXPECT_EQ(Run(0.2f), 0.0f) << "a tenth of a second long";
    source->PlayOneShot(bank.Clip("click"));
    EXPECT_FLOAT_EQ(Run(kFrame), 0.25f);
    // Three frames are 0.05 seconds, half of the click's length, so the silence below comes from
    // Stop and not from the click running out.
    source->Stop();
    Run(kFrame);
    EXPECT_EQ(Run(kFrame), 0.0f);
}

// Each kind of tap its own sound; a kind with none sounds the plain click.
TEST_F(AudioSystemTest, TapsSoundByTheirKind) {
    SoundBank::Sound back = *bank.Find("click");
    back.name = "back";
    for (float& s : back.samples)
        s = 0.125f;
    // The system was given a pointer to this bank, so a sound added later can still be played
    // through it.
    bank.Add(back);
    GameObject* panel = world.CreateGameObject("Panel");
    auto* ok = panel->AddComponent<Button>();
    auto* close = panel->AddComponent<Button>();
    close->clickSound = ClickSound::Back;
    auto* music = panel->AddComponent<Toggle>();
    // No sound is set for Toggle yet, so the toggle in the table is expected to give the Press
    // click of 0.25.
    audio.SetClickSound(ClickSound::Press, bank.Clip("click"));
    audio.SetClickSound(ClickSound::Back, bank.Clip("back"));
    const struct {
        Selectable* tapped;
        float peak;
    } cases[] = {{ok, 0.25f}, {close, 0.125f}, {music, 0.25f}};
    for (const auto& c : cases) {
        ASSERT_TRUE(c.tapped->Press());
        EXPECT_FLOAT_EQ(Run(kFrame), c.peak) << c.tapped->Kind();
        // Twice the length of a click, so the next tap is heard alone.
        Run(0.2f);
    }
    audio.SetClickSound(ClickSound::Toggle, bank.Clip("back"));
    music->Press();
    EXPECT_FLOAT_EQ(Run(kFrame), 0.125f);
}

TEST_F(AudioSystemTest, ARemovedSourceFallsSilentAndTheMixFollowsGameTime) {
    AudioSource* source = MakeSource("hum");
    source->SetLoop(true);
    source->Play();
    EXPECT_FLOAT_EQ(Run(kFrame), 0.5f);
    Destroy(source->gameObject());
    Run(kFrame);
    EXPECT_EQ(Run(kFrame), 0.0f);
    auto* output = static_cast<NullAudioOutput*>(audio.output());
    // One long tick has to mix its full half second. The frame count is compared with the world's
    // clock to within one sample, so fractions of a sample must not pile up over the ticks.
    world.Tick(0.5f);
    EXPECT_NEAR(static_cast<double>(output->FramesMixed()), world.time() * Synth::kSampleRate, 1.0);
}

TEST_F(AudioSystemTest, DuckingLowersAGroupWhileAnotherSounds) {
    AudioMixer& mixer = audio.mixer();
    ASSERT_TRUE(mixer.AddGroup("Warnings"));
    ASSERT_TRUE(mixer.AddDucking("Music", "Warnings", -12.0f, 0.1f, 0.5f));
    // Ducking that names an unknown group is refused.
    EXPECT_FALSE(mixer.AddDucking("Music", "Nowhere", -12.0f));
    AudioSource* music = MakeSource("hum");
    music->SetLoop(true);
    music->SetOutputAudioMixerGroup("Music");
    music->Play();
    AudioSource* warning = MakeSource("hum"); // a second long
    warning->SetOutputAudioMixerGroup("Warnings");
    EXPECT_FLOAT_EQ(Run(0.2f), 0.5f);
    warning->Play();
    // Longer than the 0.1 seconds the gain takes to come down, so the full -12 dB is in force.
    Run(0.15f);
    EXPECT_NEAR(mixer.GroupGain("Music"), AudioMixer::DecibelsToGain(-12.0f), 1e-4f);
    // The warning lasts one second and does not loop. At 1.15 seconds it has been over for 0.15,
    // less than the 0.5 the way back takes; half a second later the gain is whole again.
    Run(1.0f);
    EXPECT_LT(mixer.GroupGain("Music"), 1.0f) << "coming back up";
    Run(0.5f);
    EXPECT_FLOAT_EQ(mixer.GroupGain("Music"), 1.0f);
}

TEST_F(AudioSystemTest, PlacedSoundsPanByWhereTheyAreOnScreen) {
    {
        BuildScope scope(world);
        GameObject* camera = world.CreateGameObject("Main Camera");
        camera->transform().SetPosition({0.0f, 0.0f, -60.0f});
        camera->AddComponent<Camera>();
    }
    // The side a sound moves towards keeps its full 0.25 while the other fades with the distance
    // from the middle: halfway right leaves 0.125 on the left. A blend of 0.5 goes only half of
    // that way, to 0.1875.
    struct Case {
        const char* what;
        Vector3 at;
        float blend;
        float left;
        float right;
    };
    // At 60 units a 16:9 screen is about 123 units wide.
    const Case cases[] = {
        {"in the middle", {0.0f, 0.0f, 0.0f}, 1.0f, 0.25f, 0.25f},
        {"at the left edge", {-61.6f, 0.0f, 0.0f}, 1.0f, 0.25f, 0.0f},
        {"halfway right", {30.8f, 0.0f, 0.0f}, 1.0f, 0.125f, 0.25f},
        {"halfway right, half placed", {30.8f, 0.0f, 0.0f}, 0.5f, 0.1875f, 0.25f},
        {"far beyond the screen", {400.0f, 0.0f, 0.0f}, 1.0f, 0.0f, 0.0f},
        {"not placed at all", {-61.6f, 0.0f, 0.0f}, 0.0f, 0.25f, 0.25f},
    };
    AudioSource* horde = MakeSource("hum");
    for (const Case& c : cases) {
        horde->SetSpatialBlend(c.blend);
        horde->PlayOneShotAt(bank.Clip("click"), c.at);
        Run(kFrame);
        // Both reads below need at least one pair of samples; on an empty buffer the index would
        // wrap around.
        ASSERT_FALSE(lastStereo.empty());
        // The last pair of the frame, left before right, taken at the end where the gains have had
        // the longest to settle.
        EXPECT_NEAR(lastStereo[lastStereo.size() - 2], c.left, 0.01f) << c.what;
        EXPECT_NEAR(lastStereo.back(), c.right, 0.01f) << c.what;
        // A click outlasts the one frame measured and would otherwise sound into the next case.
        horde->Stop();
        Run(2 * kFrame);
    }
}
