/*
 * Starts the game-analytics service on Awake, if there is one.
 */
#include "game/services/NimboAnalytics.h"
#include "platform/analytics/GameAnalyticsService.h"

namespace game {

void NimboAnalytics::Awake() {
    if (auto* service = platform::GameAnalyticsService::Instance()) service->Start();
}

} // namespace game
