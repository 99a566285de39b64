#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct TextFileResult {
    std::optional<std::string> text; // empty when the file could not be read
    bool missing = false;            // nothing at all at the path
    std::string problem;             // "does not exist", "is a directory, not a file", ...
};

// Far above any file the game reads; a larger one is a mistake, not something to load.
inline constexpr std::uintmax_t kMaxTextFileBytes = 64u << 20;

// Reads a whole regular file. A directory, a device, a file over kMaxTextFileBytes or a read error
// is a problem, never an empty text.
TextFileResult ReadTextFile(const std::filesystem::path& file);

} // namespace engine
