/*
 * Turns authored sounds into mono samples: note tokens into pitches, patterns into one mixed loop,
 * effect layers into a single buffer. Adding a sound works out its length and marks the bank as
 * not rendered, so clips can be handed out before a sample exists. Rendering then fills the sounds
 * that have no samples yet, on several threads, and scales each by its own volume.
 */
#include "engine/audio/SoundBank.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numeric>
#include <thread>

namespace engine {

namespace {

// Notes are held a little short of their steps so that repeated notes are heard apart.
constexpr float kNoteLegato = 0.9f;
constexpr unsigned kMaxRenderThreads = 8;

} // namespace

// Counts semitones from C, adds the sharp or flat, and numbers the notes so that A4 is 69. F#2
// gives 5 + 1 = 6, then 12 * 3 + 6 = 42, which is 27 semitones below A4, or about 92.5 Hz. A token
// without an octave, or with anything after its digits, is no note.
std::optional<float> MusicLoop::NoteFrequency(const std::string& token) {
    static constexpr int kOffsets[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    if (token.size() < 2 || token[0] < 'A' || token[0] > 'G') return std::nullopt;
    int semitone = kOffsets[token[0] - 'A'];
    std::size_t at = 1;
    if (token[at] == '#' || token[at] == 'b') semitone += token[at++] == '#' ? 1 : -1;
    if (at >= token.size()) return std::nullopt;
    int octave = 0;
    for (; at < token.size(); ++at) {
        if (token[at] < '0' || token[at] > '9') return std::nullopt;
        octave = octave * 10 + (token[at] - '0');
    }
    const int midi = 12 * (octave + 1) + semitone;
    return 440.0f * std::exp2(static_cast<float>(midi - 69) / 12.0f);
}

bool MusicLoop::IsStepToken(const std::string& token) {
    return token == "." || token == "-" || token == "x" || NoteFrequency(token).has_value();
}

void MusicLoop::AddNote(const std::vector<SynthLayer>& instrument, const std::string& token, float seconds,
                        float volume, int at, std::vector<float>& out) {
    const std::optional<float> note = NoteFrequency(token);
    const float ratio = note ? *note / 440.0f : 1.0f;
    for (SynthLayer layer : instrument) {
        layer.volume *= volume;
        if (note) {
            layer.frequency *= ratio;
            layer.frequencyEnd *= ratio;
            // Attack and hold together fill nine tenths of the note's time: 0.375 s with an attack
            // of 0.01 s holds for 0.3275 s. A longer attack leaves no hold.
            layer.hold = std::max(0.0f, seconds * kNoteLegato - layer.attack);
        }
        Synth::AddLayer(layer, out, at, true);
    }
}

std::vector<float> MusicLoop::Render() const {
    std::vector<float> out(static_cast<std::size_t>(Synth::Frames(Length())), 0.0f);
    const float step = StepSeconds();
    for (const Track& track : tracks) {
        const auto instrument = instruments.find(track.instrument);
        if (instrument == instruments.end() || track.steps.empty()) continue;
        const auto tokenAt = [&track](int i) -> const std::string& {
            return track.steps[static_cast<std::size_t>(i) % track.steps.size()];
        };
        for (int i = 0; i < steps; ++i) {
            const std::string& token = tokenAt(i);
            if (token == "." || token == "-") continue;
            int held = 1;
            // The lookup wraps round the pattern, so a leading "-" lengthens a note that ended the
            // previous pass; the bound stops the count at the loop's end. In "C3 - - ." the note
            // lasts 3 steps.
            while (i + held < steps && tokenAt(i + held) == "-")
                ++held;
            AddNote(instrument->second, token, step * static_cast<float>(held), track.volume,
                    Synth::Frames(step * static_cast<float>(i)), out);
        }
    }
    return out;
}

void SoundBank::Add(Sound sound) {
    if (sound.music) {
        sound.length = sound.music->Length();
        sound.loop = true;
    } else if (sound.layers.empty()) {
        sound.length = static_cast<float>(sound.samples.size()) / Synth::kSampleRate;
    } else {
        // A looping effect counts as one crossfade shorter than its layers: 0.5 s of them gives
        // 0.4 s.
        sound.length = Synth::Length(sound.layers) - (sound.loop ? kLoopCrossfade : 0.0f);
    }
    std::string name = sound.name;
    sounds_[std::move(name)] = std::move(sound);
    rendered_ = false;
}

const SoundBank::Sound* SoundBank::Find(const std::string& name) const {
    auto it = sounds_.find(name);
    return it == sounds_.end() ? nullptr : &it->second;
}

AudioClip SoundBank::Clip(const std::string& name) const {
    const Sound* sound = Find(name);
    return sound ? AudioClip{sound->name, sound->length} : AudioClip{};
}

// Sounds are independent of each other: they are shared out among the machine's cores, the
// longest (the music) first.
void SoundBank::RenderAll() {
    if (rendered_) return;
    std::vector<Sound*> todo;
    for (auto& [name, sound] : sounds_)
        if (sound.samples.empty()) todo.push_back(&sound);
    std::sort(todo.begin(), todo.end(), [](const Sound* a, const Sound* b) { return a->length > b->length; });
    std::atomic<std::size_t> next{0};
    const auto work = [&todo, &next] {
        // Each index is taken once, so no two threads render the same sound. The map is not
        // changed meanwhile, which keeps the pointers valid.
        for (std::size_t i = next++; i < todo.size(); i = next++)
            todo[i]->samples = RenderSound(*todo[i]);
    };
    {
        std::vector<std::jthread> helpers;
        // The core count may be reported as 0, which becomes 1: the calling thread then does all
        // the work itself.
        const unsigned cores = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxRenderThreads);
        for (unsigned i = 1; i < cores; ++i)
            helpers.emplace_back(work);
        work();
    }
    // The helpers were joined at the end of the block above, so the samples are complete here.
    rendered_ = true;
}

std::vector<float> SoundBank::RenderSound(const Sound& sound) {
    std::vector<float> samples = sound.music ? sound.music->Render() : Synth::Render(sound.layers);
    if (!sound.music && sound.loop) Synth::CloseLoop(samples, Synth::Frames(kLoopCrossfade));
    // A loop plays on and on: whatever offset its waves have (a narrow square's) would only eat
    // into the headroom, and taking it away leaves the seam as it was.
    const double offset =
        sound.loop && !samples.empty()
            ? std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(samples.size())
            : 0.0;
    for (float& s : samples)
        s = (s - static_cast<float>(offset)) * sound.volume;
    return samples;
}

} // namespace engine
