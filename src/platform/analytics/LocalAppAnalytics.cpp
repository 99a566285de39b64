/*
 * Writes each app event as one line of the analytics log and answers each dependency check from a
 * thread of its own. The threads stay in checks_, guarded by checksMutex_, until
 * WaitForDependencyChecks joins them.
 */
#include "platform/analytics/LocalAppAnalytics.h"

#include "platform/analytics/AnalyticsFiles.h"
#include "platform/analytics/AnalyticsLine.h"

namespace platform {

namespace {
constexpr const char* sdkName = "app";
constexpr const char* defaultAppName = "default";
} // namespace

LocalAppAnalytics::LocalAppAnalytics(const std::filesystem::path& profileFolder)
    : file_(profileFolder / AnalyticsLogFileName) {}

LocalAppAnalytics::~LocalAppAnalytics() {
    // Destroying a std::thread that is still joinable ends the program, so the checks are joined
    // before checks_ goes away.
    WaitForDependencyChecks();
}

void LocalAppAnalytics::CheckDependencies(DependencyCallback onDone) {
    std::lock_guard lock(checksMutex_);
    checks_.emplace_back([onDone = std::move(onDone)] {
        std::this_thread::sleep_for(CheckDelay);
        // The callback runs on this worker thread, so what it touches must allow for that.
        onDone(DependencyStatus::Available);
    });
}

AppHandle LocalAppAnalytics::DefaultApp() const {
    return AppHandle{defaultAppName};
}

void LocalAppAnalytics::LogEvent(const std::string& name) {
    // An event without parameters has no "params" field, while an empty list writes "params":[].
    file_.Append(AnalyticsLine(sdkName, "event").Text("event", name).Stamped());
}

void LocalAppAnalytics::LogEvent(const std::string& name, const std::string& parameter,
                                 const std::string& value) {
    LogEvent(name, std::vector<AppParameter>{{parameter, value}});
}

void LocalAppAnalytics::LogEvent(const std::string& name, const std::vector<AppParameter>& parameters) {
    file_.Append(
        AnalyticsLine(sdkName, "event").Text("event", name).Parameters("params", parameters).Stamped());
}

void LocalAppAnalytics::WaitForDependencyChecks() {
    std::vector<std::thread> running;
    {
        std::lock_guard lock(checksMutex_);
        // The threads are taken out under the lock but joined without it, so a callback that
        // starts another check does not block on a mutex held by the joining thread.
        running.swap(checks_);
    }
    for (std::thread& t : running)
        t.join();
}

} // namespace platform
