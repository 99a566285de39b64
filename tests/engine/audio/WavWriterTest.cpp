/*
 * Writes three stereo frames of known floats, reads the file back as bytes and compares the header
 * fields and the 16-bit samples one by one. The writer has to be destroyed before the file is
 * read, so it lives in a scope of its own.
 */
#include "engine/audio/WavWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Puts together a little-endian number of up to four bytes, starting from the highest: 44 AC in
// the file becomes 0xAC44 = 44100.
std::uint32_t Read(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

std::string Tag(const std::vector<unsigned char>& b, std::size_t at) {
    return std::string(b.begin() + static_cast<std::ptrdiff_t>(at),
                       b.begin() + static_cast<std::ptrdiff_t>(at + 4));
}

} // namespace

TEST(WavWriter, WritesAPcmHeaderThatFollowsTheFrames) {
    const auto path = std::filesystem::temp_directory_path() / "scrapdrive-wav-writer-test.wav";
    const std::vector<float> frames = {0.0f, 1.0f, -1.0f, 0.5f, 2.0f, -3.0f};
    {
        WavWriter wav(path, 44100);
        ASSERT_TRUE(wav.IsOpen());
        wav.Write(frames.data(), 2);
        // Skips two frames of two floats; the second call must append to the first.
        wav.Write(frames.data() + 4, 1);
        EXPECT_EQ(wav.Frames(), 3u);
    }
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    ASSERT_EQ(b.size(), 44u + 12u);
    EXPECT_EQ(Tag(b, 0), "RIFF");
    // The RIFF size leaves out its own 8 bytes of tag and size: 56 - 8 = 48.
    EXPECT_EQ(Read(b, 4, 4), 36u + 12u);
    EXPECT_EQ(Tag(b, 8), "WAVE");
    EXPECT_EQ(Tag(b, 12), "fmt ");
    EXPECT_EQ(Read(b, 16, 4), 16u);
    EXPECT_EQ(Read(b, 20, 2), 1u); // PCM
    EXPECT_EQ(Read(b, 22, 2), 2u); // stereo
    EXPECT_EQ(Read(b, 24, 4), 44100u);
    EXPECT_EQ(Read(b, 28, 4), 44100u * 4u);
    EXPECT_EQ(Read(b, 32, 2), 4u);
    EXPECT_EQ(Read(b, 34, 2), 16u);
    EXPECT_EQ(Tag(b, 36), "data");
    EXPECT_EQ(Read(b, 40, 4), 12u);
    const auto sample = [&b](int i) {
        return static_cast<std::int16_t>(Read(b, 44 + 2 * static_cast<std::size_t>(i), 2));
    };
    // Samples are clipped to -1..1 and scaled by 32767, so 0.5 gives 16383.5, rounded to 16384,
    // and -3 gives -32767.
    const std::int16_t expected[] = {0, 32767, -32767, 16384, 32767, -32767};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(sample(i), expected[i]) << i;
}

TEST(WavWriter, AFolderThatIsNotThereIsReported) {
    WavWriter wav("/nonexistent-folder/run.wav", 44100);
    EXPECT_FALSE(wav.IsOpen());
}
