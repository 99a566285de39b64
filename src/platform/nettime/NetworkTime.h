#pragma once

#include "engine/core/Singleton.h"

#include <optional>
#include <string>

namespace platform {

// What a time server said, or why nothing was heard.
struct DaytimeReply {
    std::optional<std::string> text; // the whole reply, when one arrived
    std::string error;               // why not, otherwise
};

// Where the game asks for the time of day: the program's daytime client, or a test's fake. The
// first one alive is the instance.
class NetworkTime : public engine::Singleton<NetworkTime> {
public:
    NetworkTime() { Claim(this); }
    virtual ~NetworkTime() { Release(this); }
    NetworkTime(const NetworkTime&) = delete;
    NetworkTime& operator=(const NetworkTime&) = delete;

    // Blocks until the server has answered and closed, or the attempt failed.
    virtual DaytimeReply Fetch() = 0;
};

} // namespace platform
