#pragma once

#include <filesystem>
#include <mutex>
#include <string>

namespace platform {

// Appends whole lines to a file. Each line goes out in one append-mode write, so lines from several
// writers (threads, objects or processes) on the same file never interleave.
class JsonLinesFile {
public:
    explicit JsonLinesFile(std::filesystem::path file);
    ~JsonLinesFile();
    JsonLinesFile(const JsonLinesFile&) = delete;
    JsonLinesFile& operator=(const JsonLinesFile&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Adds the newline itself.
    void Append(const std::string& line);

private:
    std::filesystem::path path_;
    std::mutex mutex_;
    int fd_ = -1;
};

} // namespace platform
