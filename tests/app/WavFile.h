/*
 * Reads the samples of a WAV file so that tests can measure how long and how loud it is.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

// Loudness in decibels of a stretch of a 16-bit stereo WAV file (−999 for digital silence), and
// its length in seconds.
struct WavFile {
    std::vector<std::int16_t> samples;
    double Seconds() const { return static_cast<double>(samples.size()) / (2 * 44100); }
    double Decibels(double from, double to) const {
        // Doubling after the cut to whole frames keeps the index on the first channel: 0.5 s gives
        // 22050 * 2 = 44100.
        const auto first = static_cast<std::size_t>(from * 44100) * 2;
        const auto last = std::min(samples.size(), static_cast<std::size_t>(to * 44100) * 2);
        double sum = 0.0;
        for (std::size_t i = first; i < last; ++i)
            sum += static_cast<double>(samples[i]) * samples[i];
        // An empty stretch counts as silence. A constant 16384 gives 0.5, about -6 dB.
        const double rms = last > first ? std::sqrt(sum / static_cast<double>(last - first)) / 32768.0 : 0.0;
        return rms > 0.0 ? 20.0 * std::log10(rms) : -999.0;
    }
};

inline WavFile ReadWav(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Samples are taken to begin at byte 44. A file that cannot be opened gives none.
    in.seekg(44);
    WavFile wav;
    std::int16_t sample = 0;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample))
        wav.samples.push_back(sample);
    return wav;
}
