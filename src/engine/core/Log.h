#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Game log: standard error plus log.txt in the profile folder. Safe to call from any thread.
class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Info(const std::string& text) { Write(LogLevel::Info, text); }
    static void Warning(const std::string& text) { Write(LogLevel::Warning, text); }
    static void Error(const std::string& text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, const std::string& text);

    // Appends to this file from now on (empty path: no file).
    static void SetFile(const std::filesystem::path& file);
    static void SetEchoToStderr(bool echo);
    // Extra listener (tests capture lines with it); returns the one it replaces.
    static Sink SetSink(Sink sink);
};

// Collects log lines while alive; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::pair<LogLevel, std::string>>& Lines() const { return lines_; }
    bool Contains(LogLevel level, const std::string& text) const;
    std::size_t Count(LogLevel level) const;

private:
    std::vector<std::pair<LogLevel, std::string>> lines_;
    Log::Sink previous_;
};

} // namespace engine
