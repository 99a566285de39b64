#pragma once

namespace platform {

// Files of the local analytics services, in the profile folder.
inline constexpr const char* AnalyticsLogFileName = "analytics.jsonl";
inline constexpr const char* RemoteConfigFileName = "remote_config.json";

} // namespace platform
