#pragma once

#include "platform/analytics/AppAnalyticsService.h"

#include <string>
#include <vector>

namespace platform {

// One line of analytics.jsonl: {"sdk":...,"kind":...,<fields in the order added>,"t":<engine time>}.
class AnalyticsLine {
public:
    AnalyticsLine(const std::string& sdk, const std::string& kind);

    AnalyticsLine& Text(const std::string& key, const std::string& value);
    AnalyticsLine& Number(const std::string& key, float value);
    // [["name","value"],...] in list order.
    AnalyticsLine& Parameters(const std::string& key, const std::vector<AppParameter>& parameters);
    // Closes the line with the engine time of this call.
    std::string Stamped() const;

private:
    void Key(const std::string& key);

    std::string text_;
};

} // namespace platform
