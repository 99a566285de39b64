#include "game/services/NimboAnalytics.h"

#include "platform/analytics/Analytics.h"

namespace game {

void NimboAnalytics::Awake() {
    if (auto* service = platform::Analytics::Game()) service->Start();
}

} // namespace game
