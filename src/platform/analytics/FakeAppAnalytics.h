#pragma once

#include "platform/analytics/AppAnalyticsService.h"

#include <string>
#include <vector>

namespace platform {

// Records events for tests. A dependency check stays open until the test completes it, on the
// test's own thread.
class FakeAppAnalytics : public AppAnalyticsService {
public:
    struct Event {
        std::string name;
        std::vector<AppParameter> parameters;
        bool operator==(const Event&) const = default;
    };

    void CheckDependencies(DependencyCallback onDone) override {
        pendingChecks_.push_back(std::move(onDone));
    }
    AppHandle DefaultApp() const override { return AppHandle{"fake"}; }
    void LogEvent(const std::string& name) override { events.push_back({name, {}}); }
    void LogEvent(const std::string& name, const std::string& parameter, const std::string& value) override {
        events.push_back({name, {{parameter, value}}});
    }
    void LogEvent(const std::string& name, const std::vector<AppParameter>& parameters) override {
        events.push_back({name, parameters});
    }

    std::size_t PendingChecks() const { return pendingChecks_.size(); }
    // Runs the callbacks of every open check with status.
    void CompleteDependencyChecks(DependencyStatus status) {
        auto open = std::move(pendingChecks_);
        pendingChecks_.clear();
        for (auto& onDone : open)
            onDone(status);
    }

    std::vector<Event> events;

private:
    std::vector<DependencyCallback> pendingChecks_;
};

} // namespace platform
