#pragma once

#include "engine/core/Singleton.h"

#include <string>

namespace platform {

enum class AdAction { Show, FailedShow, RewardReceived, Clicked };
enum class AdType { RewardedVideo, Interstitial };

// The game-analytics service: a start call, design events (one colon-separated event string,
// optionally with a value), ad events, and remote configuration strings. The first one alive is
// the one the game uses (Instance): the program's local one, or a test's fake.
class GameAnalyticsService : public engine::Singleton<GameAnalyticsService> {
public:
    GameAnalyticsService() { Claim(this); }
    virtual ~GameAnalyticsService() { Release(this); }
    GameAnalyticsService(const GameAnalyticsService&) = delete;
    GameAnalyticsService& operator=(const GameAnalyticsService&) = delete;

    virtual void Start() = 0;
    virtual void DesignEvent(const std::string& event) = 0;
    virtual void DesignEvent(const std::string& event, float value) = 0;
    virtual void AdEvent(AdAction action, AdType type, const std::string& network,
                         const std::string& placement) = 0;
    // The remote value under key, or defaultValue when the service has none.
    virtual std::string RemoteConfigString(const std::string& key, const std::string& defaultValue) const = 0;
};

// Text of the ad action and type as the analytics lines spell them.
const char* AdActionName(AdAction action);
const char* AdTypeName(AdType type);

} // namespace platform
