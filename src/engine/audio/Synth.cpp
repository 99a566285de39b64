/*
 * Renders sound descriptions into mono float samples at kSampleRate, keeping no state between
 * calls. Render sizes a silent buffer by the longest layer and has AddLayer sum each layer into
 * it. There a frame goes from the pitch glide and bends through phase, waveform, low pass and high
 * pass to envelope and volume. The sum is not clipped here. CloseLoop is a separate last step on a
 * finished buffer, because it shortens it.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// The noise of a layer: the same seed gives the same sound on every machine.
class NoiseSource {
public:
    // A xorshift state of zero would stay zero for good, so a zero seed is swapped for a fixed
    // non-zero one.
    explicit NoiseSource(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ & 0xFFFFFFu) / static_cast<float>(0x7FFFFF) - 1.0f;
    }

private:
    std::uint32_t state_;
};

// Two one-pole stages: a gentle 12 dB per octave slope that never rings or blows up.
class LowPass {
public:
    void SetCutoff(float cutoff) {
        // The result lies between 0 and 1, so a stage moves part of the way to its input and
        // cannot overshoot; 1 passes the input straight through.
        a_ = cutoff > 0.0f ? 1.0f - std::exp(-kTwoPi * cutoff / Synth::kSampleRate) : 1.0f;
    }
    float Next(float x) {
        first_ += a_ * (x - first_);
        second_ += a_ * (first_ - second_);
        return second_;
    }

private:
    float a_ = 1.0f;
    float first_ = 0.0f;
    float second_ = 0.0f;
};

class HighPass {
public:
    explicit HighPass(float cutoff)
        : a_(cutoff > 0.0f ? 1.0f - std::exp(-kTwoPi * cutoff / Synth::kSampleRate) : 0.0f) {}
    float Next(float x) {
        if (a_ == 0.0f) return x;
        low_ += a_ * (x - low_);
        return x - low_;
    }

private:
    float a_;
    float low_ = 0.0f;
};

// With no attack the first test fails at t = 0, so nothing is divided by zero. The release falls
// as a square: halfway through it the level is 0.25, not 0.5.
float Envelope(const SynthLayer& layer, float t) {
    if (t < layer.attack) return t / layer.attack;
    t -= layer.attack;
    if (t < layer.hold) return 1.0f;
    if (layer.release <= 0.0f) return 0.0f;
    const float left = std::max(0.0f, 1.0f - (t - layer.hold) / layer.release);
    return left * left;
}

float Semitones(float steps) {
    return std::exp2(steps / 12.0f);
}

// A glide from `from` to `to` over `frames` steps, evenly in pitch: one multiplication a step.
class Glide {
public:
    // Next hands out the value before stepping it, so 440 to 880 over 4 frames gives 440, 523, 622
    // and 740, and would reach 880 on a fifth call. Ends that are not positive have no usable
    // ratio, so the value then stays put.
    Glide(float from, float to, int frames)
        : value_(from), step_(from > 0.0f && to > 0.0f && frames > 0
                                  ? std::pow(static_cast<double>(to) / from, 1.0 / frames)
                                  : 1.0) {}
    float Next() {
        const float v = static_cast<float>(value_);
        value_ *= step_;
        return v;
    }

private:
    double value_;
    double step_;
};

// The pitch bends of a layer on top of its glide: vibrato and the arpeggio's steps.
float Bend(const SynthLayer& layer, float t) {
    float bend = 1.0f;
    if (layer.vibratoDepth != 0.0f)
        bend *= Semitones(layer.vibratoDepth * std::sin(kTwoPi * layer.vibratoRate * t));
    if (!layer.arpeggio.empty() && layer.arpeggioStep > 0.0f) {
        const auto step = static_cast<std::size_t>(t / layer.arpeggioStep) % layer.arpeggio.size();
        bend *= Semitones(layer.arpeggio[step]);
    }
    return bend;
}

} // namespace

int Synth::Frames(float seconds) {
    return std::max(0, static_cast<int>(std::lround(seconds * kSampleRate)));
}

void Synth::AddLayer(const SynthLayer& layer, std::vector<float>& out, int at, bool wrap) {
    if (out.empty()) return;
    // The filter's sweep is followed every few samples: exp is dear, ears are not that quick.
    constexpr int kCutoffEvery = 16;
    const int frames = Frames(layer.attack + layer.hold + layer.release);
    const int start = at + Frames(layer.delay);
    const auto size = static_cast<long>(out.size());
    const bool bends = layer.vibratoDepth != 0.0f || (!layer.arpeggio.empty() && layer.arpeggioStep > 0.0f);
    NoiseSource noise(layer.seed);
    LowPass lowPass;
    HighPass highPass(layer.highpass);
    Glide pitch(layer.frequency, layer.frequencyEnd > 0.0f ? layer.frequencyEnd : layer.frequency, frames);
    Glide cutoff(layer.lowpass, layer.lowpassEnd > 0.0f ? layer.lowpassEnd : layer.lowpass,
                 frames / kCutoffEvery);
    float phase = 0.0f;
    float held = noise.Next();
    for (int i = 0; i < frames; ++i) {
        long index = start + i;
        // Delay and body are rounded to frames separately, so a layer can run one frame past the
        // buffer Render made; the break drops it. When wrapping, the remainder also copes with a
        // layer longer than the whole buffer.
        if (index >= size) {
            if (!wrap) break;
            index %= size;
        }
        const float t = static_cast<float>(i) / kSampleRate;
        if (i % kCutoffEvery == 0 && layer.lowpass > 0.0f) lowPass.SetCutoff(cutoff.Next());
        phase += pitch.Next() * (bends ? Bend(layer, t) : 1.0f) / kSampleRate;
        // Taken before the floor below removes the evidence: noise draws a new value just when the
        // phase completes a turn, about every 100 samples at 440 Hz.
        const bool wrapped = phase >= 1.0f;
        phase -= std::floor(phase);
        float x = 0.0f;
        switch (layer.wave) {
        case SynthLayer::Wave::sine:
            x = std::sin(kTwoPi * phase);
            break;
        case SynthLayer::Wave::square:
            x = phase < layer.duty ? 1.0f : -1.0f;
            break;
        case SynthLayer::Wave::triangle:
            x = 4.0f * std::fabs(phase - 0.5f) - 1.0f;
            break;
        case SynthLayer::Wave::saw:
            x = 2.0f * phase - 1.0f;
            break;
        case SynthLayer::Wave::noise:
            if (wrapped) held = noise.Next();
            x = held;
            break;
        }
        x = highPass.Next(lowPass.Next(x));
        out[static_cast<std::size_t>(index)] += x * Envelope(layer, t) * layer.volume;
    }
}

float Synth::Length(const std::vector<SynthLayer>& layers) {
    float length = 0.0f;
    for (const SynthLayer& layer : layers)
        length = std::max(length, layer.Length());
    return length;
}

std::vector<float> Synth::Render(const std::vector<SynthLayer>& layers) {
    std::vector<float> out(static_cast<std::size_t>(Frames(Length(layers))), 0.0f);
    for (const SynthLayer& layer : layers)
        AddLayer(layer, out);
    return out;
}

void Synth::CloseLoop(std::vector<float>& samples, int crossfade) {
    const auto fade = static_cast<std::size_t>(std::max(crossfade, 0));
    if (fade == 0 || samples.size() <= 2 * fade) return;
    const std::size_t kept = samples.size() - fade;
    for (std::size_t i = 0; i < fade; ++i) {
        // With 1000 samples and a fade of 100, 900 are kept. Sample 0 becomes 0.5% itself and
        // 99.5% sample 900, which follows on from sample 899 at the loop point; by sample 99 the
        // shares are reversed.
        const float w = (static_cast<float>(i) + 0.5f) / static_cast<float>(fade);
        samples[i] = samples[i] * w + samples[kept + i] * (1.0f - w);
    }
    samples.resize(kept);
}

} // namespace engine
