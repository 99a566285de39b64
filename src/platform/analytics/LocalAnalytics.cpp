#include "platform/analytics/LocalAnalytics.h"

#include "platform/analytics/Analytics.h"

namespace platform {

LocalAnalytics::LocalAnalytics(const std::filesystem::path& profileFolder)
    : game_(profileFolder), app_(profileFolder) {
    Analytics::SetGame(&game_);
    Analytics::SetApp(&app_);
}

LocalAnalytics::~LocalAnalytics() {
    if (Analytics::Game() == &game_) Analytics::SetGame(nullptr);
    if (Analytics::App() == &app_) Analytics::SetApp(nullptr);
}

} // namespace platform
