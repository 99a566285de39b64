/*
 * Keeps starts, design events and ad events in separate public members, so a test can check the
 * order within each list but not between them.
 */
#pragma once

#include "platform/analytics/GameAnalyticsService.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Records every call for tests; remote values are whatever the test puts in remoteConfig.
class FakeGameAnalytics : public GameAnalyticsService {
public:
    struct Design {
        std::string event;
        // Empty for an event sent without a value, which keeps it distinct from one sent with 0.
        std::optional<float> value;
        // Equality lets a test compare a recorded event, or a whole list, with the expected one.
        bool operator==(const Design&) const = default;
    };
    struct Ad {
        AdAction action;
        AdType type;
        std::string network;
        std::string placement;
        bool operator==(const Ad&) const = default;
    };

    void Start() override { ++starts; }
    void DesignEvent(const std::string& event) override { designEvents.push_back({event, std::nullopt}); }
    void DesignEvent(const std::string& event, float value) override {
        designEvents.push_back({event, value});
    }
    void AdEvent(AdAction action, AdType type, const std::string& network,
                 const std::string& placement) override {
        adEvents.push_back({action, type, network, placement});
    }
    std::string RemoteConfigString(const std::string& key, const std::string& defaultValue) const override {
        auto it = remoteConfig.find(key);
        // The default is for absent keys only: an entry holding an empty string is returned as it
        // is. Lookups are not recorded.
        return it == remoteConfig.end() ? defaultValue : it->second;
    }

    int starts = 0;
    std::vector<Design> designEvents;
    std::vector<Ad> adEvents;
    std::map<std::string, std::string> remoteConfig;
};

} // namespace platform
