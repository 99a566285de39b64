/*
 * Turns each analytics call into one line that AnalyticsLine builds and JsonLinesFile appends. The
 * builder calls chain: the constructor takes the sdk name and the kind of event, Text and Number
 * add the fields, and Stamped ends the chain just before Append. Remote configuration takes a
 * separate path: the constructor fills a map that lookups only read, so a later edit of the file
 * shows up only in a newly created service.
 */
#include "platform/analytics/LocalGameAnalytics.h"

#include "engine/core/Log.h"
#include "engine/text/TextFile.h"
#include "platform/analytics/AnalyticsFiles.h"
#include "platform/analytics/AnalyticsLine.h"
#include "platform/analytics/RemoteConfig.h"

namespace platform {

namespace {
constexpr const char* sdkName = "game";

// A missing file is no remote configuration; a broken one is reported and ignored.
std::map<std::string, std::string> ReadRemoteConfig(const std::filesystem::path& file) {
    const engine::TextFileResult read = engine::ReadTextFile(file);
    // Tested before read.text, so a profile without the file yields an empty map and no warning.
    if (read.missing) return {};
    const std::string ignoring = "LocalGameAnalytics: ignoring " + file.string() + ": ";
    if (!read.text) {
        engine::Log::Warning(ignoring + read.problem);
        return {};
    }
    RemoteConfigValues parsed = ParseRemoteConfig(*read.text);
    if (!parsed.problem.empty()) engine::Log::Warning(ignoring + parsed.problem);
    // A member of a local is not moved implicitly on return, so without std::move the map would be
    // copied. After a refused text it is empty, and each lookup gives its default.
    return std::move(parsed.values);
}
} // namespace

LocalGameAnalytics::LocalGameAnalytics(const std::filesystem::path& profileFolder)
    : file_(profileFolder / AnalyticsLogFileName),
      remoteConfig_(ReadRemoteConfig(profileFolder / RemoteConfigFileName)) {}

void LocalGameAnalytics::Start() {
    file_.Append(AnalyticsLine(sdkName, "start").Stamped());
}

void LocalGameAnalytics::DesignEvent(const std::string& event) {
    file_.Append(AnalyticsLine(sdkName, "design").Text("event", event).Stamped());
}

void LocalGameAnalytics::DesignEvent(const std::string& event, float value) {
    file_.Append(AnalyticsLine(sdkName, "design").Text("event", event).Number("value", value).Stamped());
}

void LocalGameAnalytics::AdEvent(AdAction action, AdType type, const std::string& network,
                                 const std::string& placement) {
    file_.Append(AnalyticsLine(sdkName, "ad")
                     .Text("action", AdActionName(action))
                     .Text("type", AdTypeName(type))
                     .Text("network", network)
                     .Text("placement", placement)
                     .Stamped());
}

std::string LocalGameAnalytics::RemoteConfigString(const std::string& key,
                                                   const std::string& defaultValue) const {
    // The default stands in only for an absent key: one configured as an empty text returns that
    // empty text.
    auto it = remoteConfig_.find(key);
    return it == remoteConfig_.end() ? defaultValue : it->second;
}

} // namespace platform
