/*
 * Turns elapsed game time into a count of stereo frames, pulls just that many from the mixer into
 * one reused block, and passes the block to the WAV writer and the listener where they are set.
 */
#include "engine/audio/NullAudioOutput.h"

#include "engine/audio/Synth.h"
#include "engine/audio/VoiceMixer.h"

#include <cmath>

namespace engine {

NullAudioOutput::NullAudioOutput(VoiceMixer& mixer) : mixer_(mixer) {}

bool NullAudioOutput::WriteTo(const std::filesystem::path& wavFile) {
    wav_.emplace(wavFile, Synth::kSampleRate);
    if (wav_->IsOpen()) return true;
    wav_.reset();
    return false;
}

// Frames follow the total time, so rounding never drifts however many frames a run has.
void NullAudioOutput::Advance(float seconds) {
    if (seconds <= 0.0f) return;
    seconds_ += seconds;
    const auto due = static_cast<std::uint64_t>(std::llround(seconds_ * Synth::kSampleRate));
    // Time too short for a whole frame mixes nothing yet but stays in the total.
    if (due <= mixed_) return;
    const int frames = static_cast<int>(due - mixed_);
    block_.resize(static_cast<std::size_t>(frames) * 2);
    mixer_.Mix(block_.data(), frames);
    mixed_ = due;
    if (wav_) wav_->Write(block_.data(), frames);
    if (listener_) listener_(block_.data(), frames);
}

} // namespace engine
