#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// What the player or a test asked the program to do.
struct Options {
    std::filesystem::path profile;
    std::filesystem::path data;
    std::optional<unsigned> seed;
    bool headless = false;
    // Each frame's game seconds: headless always (1/60 unless given), in a window only when given
    // (the same frames every run, for measuring), else the clock.
    std::optional<float> frameDt;
    std::optional<int> level;
    std::optional<int> stage;
    std::optional<int> vehicle;
    bool autopilot = false;
    std::optional<float> seconds;
    std::filesystem::path script;
    std::filesystem::path summary;
    std::filesystem::path frameStats;
    std::filesystem::path timeline;
    bool stopAtEnd = false; // stop once the run is won or lost
    std::filesystem::path screenshot;
    std::optional<float> screenshotAt;
    std::filesystem::path audioOut; // the mix goes to this WAV file instead of the speakers
    std::string scene;
    bool debug = false;
    std::vector<std::string> prefsArgs; // set when the first word is "prefs"
    bool prefs = false;
    std::vector<std::string> balanceArgs; // set when the first word is "balance"
    bool balance = false;
    bool help = false;
};

struct ParseResult {
    Options options;
    std::string error; // empty when the line was understood
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();
// $XDG_DATA_HOME/scrapdrive, else ~/.local/share/scrapdrive.
std::filesystem::path DefaultProfileFolder();
// The data/ folder installed next to the program.
std::filesystem::path DefaultDataFolder(const std::filesystem::path& programPath);

} // namespace app
