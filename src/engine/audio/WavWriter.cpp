/*
 * Turns float blocks into 16-bit samples and appends them to a file behind a 44-byte header. The
 * constructor writes that header for zero frames, which also leaves the stream at the first data
 * byte; Write then appends, counts the frames and has the header rewritten. Once the stream has
 * failed, IsOpen is false and further blocks are ignored.
 */
#include "engine/audio/WavWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace engine {

namespace {

constexpr std::uint32_t kBytesPerFrame = WavWriter::kChannels * 2;

// Lowest byte first on any machine, as the format wants: 0x1234 in two bytes is stored as 34 12.
void Put(std::array<char, WavWriter::kHeaderBytes>& header, std::size_t at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        header[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFFu);
}

void PutTag(std::array<char, WavWriter::kHeaderBytes>& header, std::size_t at, const char* tag) {
    std::copy(tag, tag + 4, header.begin() + static_cast<std::ptrdiff_t>(at));
}

} // namespace

WavWriter::WavWriter(const std::filesystem::path& path, int sampleRate)
    : out_(path, std::ios::binary | std::ios::trunc), sampleRate_(sampleRate) {
    if (out_) WriteHeader();
}

void WavWriter::WriteHeader() {
    const std::uint32_t dataBytes = frames_ * kBytesPerFrame;
    std::array<char, kHeaderBytes> h{};
    PutTag(h, 0, "RIFF");
    // Counts what follows the first 8 bytes: the other 36 of the header and the samples, so 3
    // frames give 48.
    Put(h, 4, 36 + dataBytes, 4);
    PutTag(h, 8, "WAVE");
    PutTag(h, 12, "fmt ");
    Put(h, 16, 16, 4); // fmt chunk size
    Put(h, 20, 1, 2);  // PCM
    Put(h, 22, kChannels, 2);
    Put(h, 24, static_cast<std::uint32_t>(sampleRate_), 4);
    Put(h, 28, static_cast<std::uint32_t>(sampleRate_) * kBytesPerFrame, 4);
    Put(h, 32, kBytesPerFrame, 2);
    Put(h, 34, 16, 2);
    PutTag(h, 36, "data");
    Put(h, 40, dataBytes, 4);
    const auto end = out_.tellp();
    out_.seekp(0);
    out_.write(h.data(), h.size());
    // Back to the end, or the next block would overwrite the first samples.
    if (end > static_cast<std::streamoff>(kHeaderBytes)) out_.seekp(end);
}

void WavWriter::Write(const float* interleaved, int frames) {
    if (!IsOpen() || frames <= 0) return;
    std::vector<char> bytes(static_cast<std::size_t>(frames) * kBytesPerFrame);
    for (std::size_t i = 0; i < static_cast<std::size_t>(frames) * kChannels; ++i) {
        const float s = std::clamp(interleaved[i], -1.0f, 1.0f);
        const auto value = static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(s * 32767.0f)));
        bytes[2 * i] = static_cast<char>(value & 0xFFu);
        bytes[2 * i + 1] = static_cast<char>(value >> 8);
    }
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    frames_ += static_cast<std::uint32_t>(frames);
    WriteHeader();
    out_.flush();
}

} // namespace engine
