#pragma once

#include "platform/analytics/LocalAppAnalytics.h"
#include "platform/analytics/LocalGameAnalytics.h"

#include <filesystem>

namespace platform {

// The program's analytics: both local services for one profile folder, the game's instances
// while this object lives.
class LocalAnalytics {
public:
    explicit LocalAnalytics(const std::filesystem::path& profileFolder);

    LocalGameAnalytics& Game() { return game_; }
    LocalAppAnalytics& App() { return app_; }

private:
    LocalGameAnalytics game_;
    LocalAppAnalytics app_;
};

} // namespace platform
