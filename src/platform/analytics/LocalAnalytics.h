#pragma once

#include "platform/analytics/LocalAppAnalytics.h"
#include "platform/analytics/LocalGameAnalytics.h"

#include <filesystem>

namespace platform {

// The program's analytics: both local services for one profile folder, installed in Analytics
// while this object lives.
class LocalAnalytics {
public:
    explicit LocalAnalytics(const std::filesystem::path& profileFolder);
    ~LocalAnalytics();
    LocalAnalytics(const LocalAnalytics&) = delete;
    LocalAnalytics& operator=(const LocalAnalytics&) = delete;

    LocalGameAnalytics& Game() { return game_; }
    LocalAppAnalytics& App() { return app_; }

private:
    LocalGameAnalytics game_;
    LocalAppAnalytics app_;
};

} // namespace platform
