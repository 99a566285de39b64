#pragma once

#include "platform/analytics/AppAnalyticsService.h"
#include "platform/analytics/JsonLinesFile.h"

#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

// The app-analytics service on a desktop: events become lines of analytics.jsonl in the profile
// folder with "sdk":"app". The dependency check completes on a worker thread after a short delay,
// always as available.
class LocalAppAnalytics : public AppAnalyticsService {
public:
    static constexpr std::chrono::milliseconds CheckDelay{50};

    explicit LocalAppAnalytics(const std::filesystem::path& profileFolder);
    // Waits for checks still running, so no callback outlives the service.
    ~LocalAppAnalytics() override;

    void CheckDependencies(DependencyCallback onDone) override;
    AppHandle DefaultApp() const override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::string& parameter, const std::string& value) override;
    void LogEvent(const std::string& name, const std::vector<AppParameter>& parameters) override;

    // Blocks until every check started so far has run its callback.
    void WaitForDependencyChecks();

private:
    JsonLinesFile file_;
    std::mutex checksMutex_;
    std::vector<std::thread> checks_;
};

} // namespace platform
