/*
 * Turns the program's arguments into Options plus an error text, and finds the default profile and
 * data folders. ParseCommandLine runs one Parser over the words; a single cursor moves through
 * them, and an option that takes a value advances it past that value. The first error ends the
 * parse, and checks that involve two options wait until all words are read. The folder functions
 * stand apart from the parser and try environment variables before other places.
 */
#include "app/CommandLine.h"

#include "app/PrefsCommand.h"
#include "engine/text/NumberFormat.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>

namespace app {

namespace {

std::optional<int> ParseInt(const std::string& text) {
    return engine::NumberFormat::ParseInt(text);
}

// Any seed from 0 to 4294967295, written in decimal digits only.
std::optional<unsigned> ParseSeed(const std::string& text) {
    std::uint32_t seed = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, seed);
    // An overflow such as 4294967296 sets error, and trailing text as in "12x" leaves stop short
    // of end, so both are refused instead of being cut down to a usable seed.
    if (text.empty() || text[0] == '-' || error != std::errc() || stop != end) return std::nullopt;
    return seed;
}

// Headless frames from a thousandth to a tenth of a second: shorter ones make a run of minutes take
// hours, longer ones skip over the game's physics.
constexpr float shortestFrameDt = 0.001f;
constexpr float longestFrameDt = 0.1f;

// Zero passes. The negated comparison also refuses NaN, which fails every comparison and would
// slip through a plain "less than zero" test.
std::optional<float> ParsePositiveFloat(const std::string& text) {
    auto v = engine::NumberFormat::ParseInvariantFloat(text);
    if (!v || !(*v >= 0.0f)) return std::nullopt;
    return v;
}

// Holds the state of one parse. It refers to the caller's argument list without copying it, so
// that list must outlive the parser. A filled error is the sign of failure, whichever method set
// it.
struct Parser {
    explicit Parser(const std::vector<std::string>& a) : args(a) {}
    const std::vector<std::string>& args;
    std::size_t i = 0;
    Options options;
    std::string error;

    // Takes the next word whatever it looks like, so "--summary -" works and "--scene --debug"
    // names a scene "--debug". The cursor is left on the value, and the loop in Run then steps
    // past it.
    bool Value(const std::string& flag, std::string& out) {
        if (i + 1 >= args.size()) {
            error = flag + " needs a value";
            return false;
        }
        out = args[++i];
        return true;
    }
    // Writes out only after the text has parsed, so a bad value leaves the option as it was. When
    // a flag is repeated, the last value wins.
    template <class T, class F>
    bool Number(const std::string& flag, std::optional<T>& out, F parse, const char* what) {
        std::string text;
        if (!Value(flag, text)) return false;
        auto v = parse(text);
        if (!v) {
            error = flag + " needs " + what + ", got \"" + text + "\"";
            return false;
        }
        out = static_cast<T>(*v);
        return true;
    }
    bool Path(const std::string& flag, std::filesystem::path& out) {
        std::string text;
        if (!Value(flag, text)) return false;
        // An empty path means "not given" elsewhere, as in the screenshot check at the end of Run,
        // so an explicit empty one is refused here rather than silently ignored.
        if (text.empty()) {
            error = flag + " needs a path, not an empty one";
            return false;
        }
        out = text;
        return true;
    }

    // The switches return the value of their own assignment, which is true. Run ignores the result
    // and looks at error instead, so a new branch that fails must set error as well as return
    // false.
    bool Option(const std::string& flag) {
        Options& o = options;
        if (flag == "--headless") return (o.headless = true);
        if (flag == "--autopilot") return (o.autopilot = true);
        if (flag == "--debug") return (o.debug = true);
        if (flag == "--help" || flag == "-h") return (o.help = true);
        if (flag == "--profile") return Path(flag, o.profile);
        if (flag == "--data") return Path(flag, o.data);
        if (flag == "--script") return Path(flag, o.script);
        if (flag == "--summary") return Path(flag, o.summary);
        if (flag == "--frame-stats") return Path(flag, o.frameStats);
        if (flag == "--timeline") return Path(flag, o.timeline);
        if (flag == "--stop-at-end") return (o.stopAtEnd = true);
        if (flag == "--screenshot") return Path(flag, o.screenshot);
        if (flag == "--audio-out") return Path(flag, o.audioOut);
        if (flag == "--scene") return Value(flag, o.scene);
        if (flag == "--level") return Number(flag, o.level, ParseInt, "a whole number");
        if (flag == "--stage") return Number(flag, o.stage, ParseInt, "a whole number");
        if (flag == "--vehicle") return Number(flag, o.vehicle, ParseInt, "a whole number");
        if (flag == "--seconds") return Number(flag, o.seconds, ParsePositiveFloat, "a number of seconds");
        if (flag == "--at") return Number(flag, o.screenshotAt, ParsePositiveFloat, "a number of seconds");
        if (flag == "--seed") return Number(flag, o.seed, ParseSeed, "a whole number from 0 to 4294967295");
        if (flag == "--frame-dt") {
            if (!Number(flag, o.frameDt, ParsePositiveFloat, "a number of seconds")) return false;
            // Both bounds are allowed: 0.001 and 0.1 pass, 0.5 does not. The value is already
            // stored by now, so callers must check the error before they use the options.
            if (*o.frameDt < shortestFrameDt || *o.frameDt > longestFrameDt) {
                error = "--frame-dt must lie between " + engine::NumberFormat::General(shortestFrameDt) +
                        " and " + engine::NumberFormat::General(longestFrameDt) + " seconds";
                return false;
            }
            return true;
        }
        error = "unknown option " + flag;
        return false;
    }

    // Sorts each word into an option, a prefs word or an error. "balance" counts only as the very
    // first word, while "prefs" may also follow options, as in "--profile DIR prefs list".
    void Run() {
        // The balance command takes the rest of the line as its own words.
        if (!args.empty() && args[0] == "balance") {
            options.balance = true;
            options.balanceArgs.assign(args.begin() + 1, args.end());
            return;
        }
        for (; i < args.size() && error.empty(); ++i) {
            const std::string& a = args[i];
            // Only the first "prefs" switches the mode; a later one is an ordinary word, so it can
            // still serve as a key or a value.
            if (a == "prefs" && !options.prefs) {
                options.prefs = true;
                continue;
            }
            const std::vector<std::string>& words = options.prefsArgs;
            // Once the prefs command is known, its remaining words are taken raw, before the test
            // for dashes. If PrefsCommandWords gives 4 for "set", then in "set KEY string --debug"
            // the last word is the value, not a switch. The count includes the command word
            // itself.
            if (options.prefs && !words.empty() && words.size() < PrefsCommandWords(words[0])) {
                options.prefsArgs.push_back(a);
            } else if (a.rfind("--", 0) == 0 || a == "-h") {
                Option(a);
            } else if (options.prefs) {
                // Words beyond the command's count are kept too, not reported here. Options are
                // still recognised between "prefs" and its command, and again after the command
                // has all its words.
                options.prefsArgs.push_back(a);
            } else {
                error = "unexpected argument " + a;
            }
        }
        if (!error.empty()) return;
        // Tested after the loop so that --at and --screenshot may come in either order. Each is
        // useless without the other.
        if (options.screenshotAt && options.screenshot.empty())
            error = "--at needs --screenshot";
        else if (!options.screenshot.empty() && !options.screenshotAt)
            error = "--screenshot needs --at";
    }
};

} // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    Parser p(args);
    p.Run();
    return {std::move(p.options), std::move(p.error)};
}

// This text is kept by hand beside Option and Run, so a flag added or changed there has to be
// changed here as well.
std::string Usage() {
    return "usage: scrapdrive [options]\n"
           "       scrapdrive prefs list|get KEY|set KEY int|float|string VALUE|delete KEY [--profile DIR]\n"
           "       scrapdrive balance [--levels 0-4] [--vehicles 1] [--seeds 1-10] [--seconds T] [--jobs N] "
           "[--out DIR]\n"
           "options:\n"
           "  --profile DIR       save, analytics and settings folder\n"
           "  --data DIR          authored content folder\n"
           "  --seed N            seed of the game's random generator\n"
           "  --headless          no window; frames of --frame-dt seconds as fast as possible; the\n"
           "                      machine's clock stands in for the time server unless the profile's\n"
           "                      time.json names one\n"
           "  --frame-dt S        frame length in game seconds: headless (default 1/60), or in a\n"
           "                      window instead of the clock, so each run draws the same frames\n"
           "  --level L --stage S --vehicle V   start straight in a level\n"
           "  --scene NAME        start in the named scene\n"
           "  --autopilot         a built-in driver plays\n"
           "  --seconds T         stop after T seconds of game time\n"
           "  --script FILE       run a scenario; the run ends with its last step unless --seconds is given\n"
           "  --summary FILE      write a JSON summary when the run stops (- for standard output)\n"
           "  --frame-stats FILE  write each frame's update, physics and render milliseconds (CSV)\n"
           "  --timeline FILE     write kills, level and health of the run each second (CSV)\n"
           "  --stop-at-end       stop once the level is won or lost\n"
           "  --screenshot FILE --at T   save a PNG of the frame at game time T\n"
           "  --audio-out FILE    write what the run sounds like to a WAV file (the sound stays off)\n"
           "  --debug             show the debug panel\n";
}

// A variable that is set but empty counts as unset; otherwise the folder would become a relative
// path. With neither variable usable, the profile goes under the current directory.
std::filesystem::path DefaultProfileFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "scrapdrive";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "scrapdrive";
    return std::filesystem::current_path() / "scrapdrive-profile";
}

std::filesystem::path DefaultDataFolder(const std::filesystem::path& programPath) {
    // An explicit folder wins at once and is not checked for existence.
    if (const char* env = std::getenv("SCRAPDRIVE_DATA"); env && *env) return env;
    std::error_code ec;
    auto exe = std::filesystem::canonical(programPath, ec);
    // A program started by its bare name through PATH may not resolve as a path, so the running
    // binary's own link is tried next. If that fails too, exe is empty and the upward search below
    // is skipped.
    if (ec) exe = std::filesystem::canonical("/proc/self/exe", ec);
    // The build keeps data/ at the top of the build tree; an install keeps it beside the binary or
    // in the share folder beside its bin/.
    for (auto dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        // The nearest folder wins. For /opt/x/bin/scrapdrive the order is /opt/x/bin/data,
        // /opt/x/bin/share/scrapdrive, /opt/x/data, /opt/x/share/scrapdrive, and so on upward.
        if (std::filesystem::is_directory(dir / "data")) return dir / "data";
        if (std::filesystem::is_directory(dir / "share" / "scrapdrive")) return dir / "share" / "scrapdrive";
        // The parent of the root is the root itself, so without this break the loop would never
        // end.
        if (dir == dir.root_path()) break;
    }
    // Then the install prefix's share folder.
    if (std::filesystem::is_directory(SCRAPDRIVE_INSTALLED_DATA)) return SCRAPDRIVE_INSTALLED_DATA;
    // Last resort: relative to the current directory and returned without a check.
    return "data";
}

} // namespace app
