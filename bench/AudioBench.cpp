#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/VoiceMixer.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr int kTenMilliseconds = Synth::kSampleRate / 100;

SoundBank::Sound Noise(const std::string& name, float seconds, int voices) {
    SynthLayer layer;
    layer.wave = SynthLayer::Wave::noise;
    layer.frequency = 6000.0f;
    layer.attack = 0.001f;
    layer.hold = seconds;
    layer.release = 0.05f;
    SoundBank::Sound sound;
    sound.name = name;
    sound.maxVoices = voices;
    sound.samples = Synth::Render({layer});
    return sound;
}

// The cost of mixing 10 ms of audio with N voices sounding at once, off-pitch, panned and
// gliding in gain: the audio thread's share of every 10 ms.
void MixVoices(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    std::vector<SoundBank::Sound> sounds;
    for (int i = 0; i < 8; ++i)
        sounds.push_back(Noise("noise" + std::to_string(i), 1.0f, voices));
    VoiceMixer mixer(voices);
    std::vector<VoiceMixer::VoiceId> ids;
    for (int i = 0; i < voices; ++i) {
        VoiceMixer::Params p;
        p.gain = 0.05f;
        p.pan = static_cast<float>(i % 9) / 4.0f - 1.0f;
        p.pitch = 0.8f + 0.01f * static_cast<float>(i);
        p.loop = true;
        ids.push_back(mixer.Play(sounds[static_cast<std::size_t>(i % 8)], p));
    }
    std::vector<float> out(2 * kTenMilliseconds);
    int block = 0;
    for (auto _ : state) {
        // The game's changes between blocks: every voice moves a little.
        for (std::size_t i = 0; i < ids.size(); ++i) {
            VoiceMixer::Params p;
            p.gain = 0.05f + 0.01f * static_cast<float>((block + static_cast<int>(i)) % 3);
            p.pitch = 0.8f + 0.01f * static_cast<float>(i);
            p.loop = true;
            mixer.Set(ids[i], p);
        }
        mixer.Mix(out.data(), kTenMilliseconds);
        benchmark::DoNotOptimize(out.data());
        ++block;
    }
    state.counters["voices"] = static_cast<double>(mixer.ActiveVoices());
}
BENCHMARK(MixVoices)->Name("Audio/Mix10ms")->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

// A horde dying at `rate` a second, each death a placed one-shot on one shared source: the audio
// system's whole cost of a 60 Hz frame (carrying the sources over to voices, then mixing the frame).
void HordeDeaths(benchmark::State& state) {
    const int perSecond = static_cast<int>(state.range(0));
    World world;
    SoundBank bank;
    bank.Add(Noise("death", 0.3f, SoundBank::kDefaultVoices));
    bank.Add(Noise("splat", 0.2f, SoundBank::kDefaultVoices));
    AudioSystem& audio = world.System<AudioSystem>();
    audio.SetBank(&bank);
    audio.SetOutput(std::make_unique<NullAudioOutput>(audio.voices()));
    AudioSource* horde = nullptr;
    {
        BuildScope scope(world);
        horde = world.CreateGameObject("Horde")->AddComponent<AudioSource>();
        horde->SetSpatialBlend(1.0f);
    }
    const AudioClip death = bank.Clip("death");
    const AudioClip splat = bank.Clip("splat");
    const int perFrame = perSecond / 60;
    int n = 0;
    for (auto _ : state) {
        for (int i = 0; i < perFrame; ++i, ++n) {
            const Vector3 at{static_cast<float>(n % 41) - 20.0f, static_cast<float>(n % 23) - 11.0f, 0.0f};
            horde->PlayOneShotAt(death, at);
            horde->PlayOneShotAt(splat, at, 0.8f);
        }
        world.Tick(1.0f / 60.0f);
    }
    state.counters["voices"] = static_cast<double>(audio.voices().ActiveVoices());
    state.counters["oneShots"] = static_cast<double>(horde->oneShots().size());
}
BENCHMARK(HordeDeaths)->Name("Audio/HordeDeathsFrame")->Arg(0)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace
