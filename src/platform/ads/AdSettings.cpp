/*
 * Turns the ad settings file into an AdSettings that can be used whatever the file holds. Read
 * loads the text, Parse starts from the defaults and lays the valid fields over them, and the
 * Reader checks one field at a time. Faults do not stop the reading: they gather as lines in one
 * problems string, which Read logs as warnings at the end.
 */
#include "platform/ads/AdSettings.h"

#include "engine/core/Log.h"
#include "engine/text/JsonText.h"
#include "engine/text/TextFile.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

namespace platform {

namespace {

using nlohmann::json;

// Longer than any ad would run; a longer one would never end.
constexpr double kLongestSeconds = 3600.0;

// Tells whether the number fits an int before it is converted. The upper bound is checked as
// unsigned for unsigned values, since one beyond the signed 64-bit range would wrap to a negative
// number. So 3000000000 is refused, and so is 2.0, which JSON holds as a float.
bool IsInt(const json& value) {
    return value.is_number_integer() && value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
           (value.is_number_unsigned() ? value.get<std::uint64_t>() <= std::numeric_limits<int>::max()
                                       : value.get<std::int64_t>() <= std::numeric_limits<int>::max());
}

// Copies single fields out of the JSON root. A field that is absent leaves its target as it was;
// one of the wrong kind does too, and adds a problem. It keeps references to the root and the
// problems string, so both must outlive it.
class Reader {
public:
    Reader(const json& root, std::string& problems) : root(root), problems(problems) {}

    // Each problem ends in a newline because Read splits the string on it.
    void Problem(const std::string& field, const std::string& what) { problems += field + " " + what + "\n"; }

    void Text(const char* field, std::string& into) {
        if (!root.contains(field)) return;
        if (root[field].is_string())
            into = root[field].get<std::string>();
        else
            Problem(field, "must be a text");
    }

    void Seconds(const char* field, float& into) {
        if (!root.contains(field)) return;
        // Checked as a double: one beyond the float range has no float value.
        const double seconds = root[field].is_number() ? root[field].get<double>() : -1.0;
        // Anything that is not a number arrives here as -1 and fails the same range check. Both 0
        // and 3600 are accepted.
        if (seconds >= 0.0 && seconds <= kLongestSeconds)
            into = static_cast<float>(seconds);
        else
            Problem(field, "must be a number of seconds from 0 to 3600");
    }

    void Fill(bool& into) {
        if (!root.contains("fill")) return;
        const json& fill = root["fill"];
        // Comparing the JSON value directly covers other types too: true or 1 equals neither word
        // and is reported.
        if (fill == "always")
            into = true;
        else if (fill == "never")
            into = false;
        else
            Problem("fill", "must be \"always\" or \"never\"");
    }

    void Failure(std::optional<AdError>& into) {
        // An explicit null means the same as leaving the field out.
        if (!root.contains("showFailure") || root["showFailure"].is_null()) return;
        const json& failure = root["showFailure"];
        // The object check must come first, because value() throws on other types. A missing
        // member is read as null, which then fails its own type check.
        if (failure.is_object() && IsInt(failure.value("code", json())) &&
            failure.value("description", json()).is_string())
            into = AdError{failure["code"].get<int>(), failure["description"].get<std::string>()};
        else
            Problem("showFailure", "must be null or {\"code\": a whole number, \"description\": a text}");
    }

    // Both members are required: {"name": "Coins"} without an amount is reported and sets nothing.
    // The field name is passed in because single and per-placement rewards share this check.
    void RewardOf(const std::string& field, const json& value, AdSettings::Reward& into) {
        if (value.is_object() && value.value("name", json()).is_string() &&
            IsInt(value.value("amount", json())))
            into = {value["name"].get<std::string>(), value["amount"].get<int>()};
        else
            Problem(field, "must be {\"name\": a text, \"amount\": a whole number}");
    }

    void Rewards(AdSettings& settings) {
        if (root.contains("reward")) RewardOf("reward", root["reward"], settings.reward);
        if (!root.contains("rewards")) return;
        if (!root["rewards"].is_object()) {
            Problem("rewards", "must map placement names to rewards");
            return;
        }
        // The placement becomes part of the reported field name, such as "rewards.Shop", so a
        // fault can be found among many entries.
        for (const auto& [placement, value] : root["rewards"].items())
            RewardOf("rewards." + placement, value, settings.rewards[placement]);
    }

private:
    const json& root;
    std::string& problems;
};

const char* const kKnownFields[] = {"androidAppId", "appleAppId", "fill",         "showFailure",
                                    "startDelay",   "loadDelay",  "videoSeconds", "interstitialSeconds",
                                    "reward",       "rewards"};

} // namespace

// Headless runs play ads of zero length unless the file sets other lengths, since Parse applies
// its fields on top of these values.
AdSettings AdSettings::Defaults(bool headless) {
    AdSettings settings;
    if (headless) settings.videoSeconds = settings.interstitialSeconds = 0.0f;
    return settings;
}

// Appends to problems and never clears it. Text that cannot be parsed, or whose root is not an
// object, gives the plain defaults.
AdSettings AdSettings::Parse(const std::string& text, bool headless, std::string& problems) {
    AdSettings settings = Defaults(headless);
    const engine::JsonTextResult parsed = engine::ParseJsonText(text);
    if (!parsed.document || !parsed.document->is_object()) {
        const engine::JsonTextError& fault = parsed.error;
        problems += parsed.document ? "is not a JSON object of settings\n"
                                    : (fault.path.empty() ? "" : fault.path + ": ") + fault.rule + "\n";
        return settings;
    }
    const json& root = *parsed.document;
    // Unknown names are only reported, and the known fields are still read. This catches a
    // misspelling such as "videoSecond", which would otherwise quietly leave the default in place.
    for (const auto& item : root.items())
        if (std::find(std::begin(kKnownFields), std::end(kKnownFields), item.key()) == std::end(kKnownFields))
            problems += item.key() + " is not a known setting\n";
    Reader read(root, problems);
    read.Text("androidAppId", settings.appKeys.android);
    read.Text("appleAppId", settings.appKeys.apple);
    read.Fill(settings.fill);
    read.Failure(settings.showFailure);
    read.Seconds("startDelay", settings.startDelay);
    read.Seconds("loadDelay", settings.loadDelay);
    read.Seconds("videoSeconds", settings.videoSeconds);
    read.Seconds("interstitialSeconds", settings.interstitialSeconds);
    read.Rewards(settings);
    return settings;
}

AdSettings AdSettings::Read(const std::filesystem::path& profileFolder, bool headless) {
    const std::filesystem::path file = profileFolder / FileName;
    const engine::TextFileResult read = engine::ReadTextFile(file);
    // Having no file is a normal case and logs nothing, whereas a file that exists but cannot be
    // read gives a warning and the defaults.
    if (read.missing) return Defaults(headless);
    std::string problems = read.text ? "" : read.problem + "\n";
    AdSettings settings = read.text ? Parse(*read.text, headless, problems) : Defaults(headless);
    // The problems name fields only, never their values: the file holds the application keys.
    std::istringstream lines(problems);
    // One warning per problem, each with the file's path.
    for (std::string line; std::getline(lines, line);)
        engine::Log::Warning("AdSettings: " + file.string() + ": " + line);
    return settings;
}

// A placement without an entry of its own gets the general reward. The result refers into this
// object, so it must not be kept longer than the settings.
const AdSettings::Reward& AdSettings::RewardFor(const std::string& placement) const {
    auto it = rewards.find(placement);
    return it == rewards.end() ? reward : it->second;
}

} // namespace platform
