#pragma once

#include <map>
#include <string>
#include <string_view>

namespace platform {

struct RemoteConfigValues {
    std::map<std::string, std::string> values; // empty when refused
    std::string problem;                       // why the text was refused; empty when read
};

// The text of remote_config.json: an object of keys to values. Strings are taken as they are,
// other values as their JSON text, null as no value. A text that is no such object is refused as a
// whole.
RemoteConfigValues ParseRemoteConfig(std::string_view text);

} // namespace platform
