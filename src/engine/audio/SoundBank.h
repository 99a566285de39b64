#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A loop composed as patterns: instruments (synth layers, tuned to the note played; A4 = the
// layer's own frequency) and tracks of one token a step: a note ("C3", "F#2", "Bb4") plays the
// instrument at that pitch, "-" holds the note before one step more, "x" plays the instrument as
// authored (drums), "." rests. A track's pattern repeats until the loop is full.
struct MusicLoop {
    struct Track {
        std::string instrument;
        float volume = 1.0f;
        std::vector<std::string> steps;
    };
    float bpm = 120.0f;
    int stepsPerBeat = 4;
    int steps = 64; // the loop's length
    std::map<std::string, std::vector<SynthLayer>> instruments;
    std::vector<Track> tracks;

    float StepSeconds() const { return 60.0f / (bpm * static_cast<float>(stepsPerBeat)); }
    float Length() const { return StepSeconds() * static_cast<float>(steps); }
    // The loop rendered so that its end flows into its start.
    std::vector<float> Render() const;

    // Hz of a note token ("A4" = 440), none for anything else.
    static std::optional<float> NoteFrequency(const std::string& token);
    static bool IsStepToken(const std::string& token);

private:
    static void AddNote(const std::vector<SynthLayer>& instrument, const std::string& token, float seconds,
                        float volume, int at, std::vector<float>& out);
};

// Every sound of the game by name, authored as data and rendered once. Lengths are known before
// rendering, so content can be checked and the playback model timed without making a sample.
class SoundBank {
public:
    // Default limit of voices of one sound at a time.
    static constexpr int kDefaultVoices = 6;
    // Seam of a looping effect, faded across.
    static constexpr float kLoopCrossfade = 0.1f;

    struct Sound {
        std::string name;
        float length = 0.0f;
        bool loop = false;
        int maxVoices = kDefaultVoices;
        float volume = 1.0f;
        std::vector<SynthLayer> layers; // an effect
        std::optional<MusicLoop> music; // or a piece of music
        std::vector<float> samples;     // mono at Synth::kSampleRate, once rendered
    };

    // "sounds": {name: {"layers": [...], "volume", "loop", "voices"}}, "music": {name: loop}.
    // Null, with the JSON path and the rule broken in `error`, for a broken file.
    static std::unique_ptr<SoundBank> FromJson(const nlohmann::json& json, std::string& error);

    void Add(Sound sound);
    const Sound* Find(const std::string& name) const;
    bool Has(const std::string& name) const { return Find(name) != nullptr; }
    // The clip content refers to, with its length; empty for an unknown name.
    AudioClip Clip(const std::string& name) const;
    const std::map<std::string, Sound>& Sounds() const { return sounds_; }

    // Makes the samples of every sound (once; later calls do nothing).
    void RenderAll();

private:
    static std::vector<float> RenderSound(const Sound& sound);

    std::map<std::string, Sound> sounds_;
    bool rendered_ = false;
};

} // namespace engine
