#pragma once

#include "platform/nettime/NetworkTime.h"

#include <chrono>
#include <string>

namespace platform {

// The machine's own clock, told the way a daytime server tells it: for runs that stay off the
// network (headless tests and the autopilot), so a shop visit there asks nobody outside.
class LocalClockTime : public NetworkTime {
public:
    DaytimeReply Fetch() override;

    // A daytime server's line for that moment (UTC):
    // "\n61033 26-12-24 08:30:00 00 0 0 0.0 UTC(NIST) * \n".
    static std::string Reply(std::chrono::system_clock::time_point now);
};

} // namespace platform
