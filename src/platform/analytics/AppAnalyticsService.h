#pragma once

#include "engine/core/Singleton.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

// Result of the dependency check; anything but Available leaves the service unusable.
enum class DependencyStatus { Available = 0, Unavailable = 1 };

// The application the app-analytics service reports for.
struct AppHandle {
    std::string name;
};

struct AppParameter {
    std::string name;
    std::string value;
    bool operator==(const AppParameter&) const = default;
};

// The app-analytics service: a dependency check that completes later (possibly on a worker thread),
// the default application handle, and named events with string parameters. The first one alive is
// the one the game uses (Instance).
class AppAnalyticsService : public engine::Singleton<AppAnalyticsService> {
public:
    using DependencyCallback = std::function<void(DependencyStatus)>;

    AppAnalyticsService() { Claim(this); }
    virtual ~AppAnalyticsService() { Release(this); }
    AppAnalyticsService(const AppAnalyticsService&) = delete;
    AppAnalyticsService& operator=(const AppAnalyticsService&) = delete;

    // Starts the check; onDone runs once with the status, on whatever thread the service uses.
    virtual void CheckDependencies(DependencyCallback onDone) = 0;
    virtual AppHandle DefaultApp() const = 0;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const std::string& parameter,
                          const std::string& value) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<AppParameter>& parameters) = 0;
};

} // namespace platform
