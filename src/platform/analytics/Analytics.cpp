/*
 * Keeps two independent process-wide pointers, one for each service; the caller keeps ownership
 * and must replace a pointer before destroying its service.
 */
#include "platform/analytics/Analytics.h"

namespace platform {

namespace {
GameAnalyticsService* game = nullptr;
AppAnalyticsService* app = nullptr;
} // namespace

GameAnalyticsService* Analytics::Game() {
    return game;
}
AppAnalyticsService* Analytics::App() {
    return app;
}
void Analytics::SetGame(GameAnalyticsService* service) {
    game = service;
}
void Analytics::SetApp(AppAnalyticsService* service) {
    app = service;
}

} // namespace platform
