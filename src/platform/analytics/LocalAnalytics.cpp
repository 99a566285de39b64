/*
 * Builds the game service first, then the app service, from one folder.
 */
#include "platform/analytics/LocalAnalytics.h"

namespace platform {

LocalAnalytics::LocalAnalytics(const std::filesystem::path& profileFolder)
    : game_(profileFolder), app_(profileFolder) {}

} // namespace platform
