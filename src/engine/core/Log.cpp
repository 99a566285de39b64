/*
 * Sends each log line to standard error, a file and a sink, whichever are set. One static state
 * holds them all, and a mutex guards every use of it. LogCapture borrows the sink slot: it
 * installs itself when made and puts the previous sink back when destroyed.
 */
#include "engine/core/Log.h"

#include "engine/text/Escape.h"

#include <fstream>
#include <iostream>
#include <mutex>

namespace engine {

namespace {
struct LogState {
    std::mutex mutex;
    std::ofstream file;
    bool echo = true;
    Log::Sink sink;
};
// Built on first use, so logging from another file's static initialiser works.
LogState& State() {
    static LogState state;
    return state;
}
const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "";
}
} // namespace

void Log::Write(LogLevel level, const std::string& text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // A line often quotes outside input (a path, a key, a remote value): it stays one harmless line.
    const std::string line = std::string("[") + LevelName(level) + "] " + EscapeControlCharacters(text);
    if (s.echo) std::cerr << line << '\n';
    // endl flushes, so a line already logged survives a crash of the game.
    if (s.file.is_open()) s.file << line << std::endl;
    // The sink gets the raw text and runs under the lock: it must not call Log, as the mutex is
    // not recursive.
    if (s.sink) s.sink(level, text);
}

void Log::SetFile(const std::filesystem::path& file) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.file.close();
    if (!file.empty()) s.file.open(file, std::ios::app);
}

void Log::SetEchoToStderr(bool echo) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

Log::Sink Log::SetSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::swap(s.sink, sink);
    return sink;
}

// The sink holds this, so nested captures must end in reverse order of creation.
LogCapture::LogCapture() {
    previous_ =
        Log::SetSink([this](LogLevel level, const std::string& text) { lines_.emplace_back(level, text); });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(previous_));
}

bool LogCapture::Contains(LogLevel level, const std::string& text) const {
    for (const auto& [l, t] : lines_)
        if (l == level && t.find(text) != std::string::npos) return true;
    return false;
}

std::size_t LogCapture::Count(LogLevel level) const {
    std::size_t n = 0;
    for (const auto& line : lines_)
        n += line.first == level;
    return n;
}

} // namespace engine
