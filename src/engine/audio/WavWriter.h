#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace engine {

// Writes 16-bit stereo PCM as a RIFF WAVE file. The header's sizes are brought up to date after
// every block, so a run that is cut short still leaves a file players and tools can read.
class WavWriter {
public:
    static constexpr int kChannels = 2;
    static constexpr int kHeaderBytes = 44;

    WavWriter(const std::filesystem::path& path, int sampleRate);
    bool IsOpen() const { return out_.is_open() && out_.good(); }
    // frames × 2 floats, clipped to [−1, 1].
    void Write(const float* interleaved, int frames);
    std::uint32_t Frames() const { return frames_; }

private:
    void WriteHeader();

    std::ofstream out_;
    int sampleRate_;
    std::uint32_t frames_ = 0;
};

} // namespace engine
