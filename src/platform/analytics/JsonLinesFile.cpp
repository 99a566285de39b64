/*
 * Holds one append-mode descriptor for the object's life. A failed open or write is logged and the
 * line dropped, without an error to the caller.
 */
#include "platform/analytics/JsonLinesFile.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

JsonLinesFile::JsonLinesFile(std::filesystem::path file) : path_(std::move(file)) {
    // A folder that cannot be created makes the open below fail, and that is reported.
    std::error_code ignored;
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ignored);
    fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0)
        engine::Log::Warning("JsonLinesFile: cannot open " + path_.string() + ": " + std::strerror(errno));
}

JsonLinesFile::~JsonLinesFile() {
    if (fd_ >= 0) ::close(fd_);
}

void JsonLinesFile::Append(const std::string& line) {
    // The newline is joined first, since a separate write could let another process's line in
    // between.
    std::string whole = line + '\n';
    std::lock_guard lock(mutex_);
    if (fd_ < 0) return;
    // A regular file takes an append-mode write whole; a short count means the disk is full.
    ssize_t written = ::write(fd_, whole.data(), whole.size());
    if (written != static_cast<ssize_t>(whole.size()))
        engine::Log::Warning("JsonLinesFile: could not write to " + path_.string());
}

} // namespace platform
