#pragma once

#include "engine/audio/AudioOutput.h"
#include "engine/audio/WavWriter.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace engine {

// No device: mixes exactly as much as game time has moved on, at the mixer's rate, and hands the
// mix to a WAV file and to whoever listens. A headless run mixes only when asked to.
class NullAudioOutput final : public AudioOutput {
public:
    using Listener = std::function<void(const float* interleaved, int frames)>;

    explicit NullAudioOutput(VoiceMixer& mixer);
    // False when the file cannot be written.
    bool WriteTo(const std::filesystem::path& wavFile);
    void SetListener(Listener listener) { listener_ = std::move(listener); }
    void Advance(float seconds) override;
    std::uint64_t FramesMixed() const { return mixed_; }

private:
    VoiceMixer& mixer_;
    std::optional<WavWriter> wav_;
    Listener listener_;
    double seconds_ = 0.0;
    std::uint64_t mixed_ = 0;
    std::vector<float> block_;
};

} // namespace engine
