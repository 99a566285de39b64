#pragma once

#include "platform/analytics/AppAnalyticsService.h"
#include "platform/analytics/GameAnalyticsService.h"

namespace platform {

// Where the game finds the two analytics services. The program installs the local ones for its
// profile folder (LocalAnalytics); tests install fakes. Not owning; null while none is installed.
class Analytics {
public:
    static GameAnalyticsService* Game();
    static AppAnalyticsService* App();
    static void SetGame(GameAnalyticsService* service);
    static void SetApp(AppAnalyticsService* service);
};

} // namespace platform
