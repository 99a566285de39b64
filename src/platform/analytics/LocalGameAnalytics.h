#pragma once

#include "platform/analytics/GameAnalyticsService.h"
#include "platform/analytics/JsonLinesFile.h"

#include <filesystem>
#include <map>
#include <string>

namespace platform {

// The game-analytics service on a desktop: every call becomes a line of analytics.jsonl in the
// profile folder; remote configuration comes from remote_config.json there, read once on creation.
class LocalGameAnalytics : public GameAnalyticsService {
public:
    explicit LocalGameAnalytics(const std::filesystem::path& profileFolder);

    void Start() override;
    void DesignEvent(const std::string& event) override;
    void DesignEvent(const std::string& event, float value) override;
    void AdEvent(AdAction action, AdType type, const std::string& network,
                 const std::string& placement) override;
    std::string RemoteConfigString(const std::string& key, const std::string& defaultValue) const override;

private:
    JsonLinesFile file_;
    std::map<std::string, std::string> remoteConfig_;
};

} // namespace platform
