#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// One voice of a synthesised sound, in the manner of the classic retro sound makers: a wave with
// an attack–hold–release envelope, a pitch glide, vibrato, an arpeggio and two filters. A sound
// is one or more layers summed.
struct SynthLayer {
    enum class Wave { sine, square, triangle, saw, noise };

    Wave wave = Wave::square;
    float duty = 0.5f;           // square: share of the period spent high
    float frequency = 440.0f;    // Hz at the start; noise: how often it picks a new value
    float frequencyEnd = 0.0f;   // Hz reached at the end, gliding evenly in pitch; 0 keeps it
    float vibratoDepth = 0.0f;   // semitones
    float vibratoRate = 0.0f;    // Hz
    std::vector<float> arpeggio; // semitone steps taken in turn every arpeggioStep seconds
    float arpeggioStep = 0.0f;
    float delay = 0.0f; // seconds of silence before the layer starts
    float attack = 0.005f;
    float hold = 0.05f;
    float release = 0.1f;
    float lowpass = 0.0f;    // cut-off in Hz; 0 leaves it open
    float lowpassEnd = 0.0f; // cut-off reached at the end; 0 keeps it
    float highpass = 0.0f;   // cut-off in Hz; 0 leaves it open
    float volume = 1.0f;
    std::uint32_t seed = 1; // noise repeats exactly for the same seed

    // Seconds from the start of the sound to the end of the layer's release.
    float Length() const { return delay + attack + hold + release; }
};

class Synth {
public:
    static constexpr int kSampleRate = 44100;

    static int Frames(float seconds);
    // The layer's samples added into out from frame `at` (plus its delay) on. Frames past the end
    // wrap to the start when `wrap` is set (a loop's tail flows into its head), else are dropped.
    static void AddLayer(const SynthLayer& layer, std::vector<float>& out, int at = 0, bool wrap = false);
    // The layers summed into a buffer as long as the longest of them.
    static std::vector<float> Render(const std::vector<SynthLayer>& layers);
    // Longest layer, in seconds.
    static float Length(const std::vector<SynthLayer>& layers);
    // Makes the buffer loop without a seam: the last `crossfade` frames are faded into the first
    // ones and dropped.
    static void CloseLoop(std::vector<float>& samples, int crossfade);
};

} // namespace engine
