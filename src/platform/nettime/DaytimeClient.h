#pragma once

#include "platform/nettime/NetworkTime.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>

namespace platform {

// Which daytime server to ask, from time.json in the profile folder:
//   {"host": "time.nist.gov", "port": 13}
// Both fields may be left out; a missing file gives the defaults, a broken one is reported and
// gives them too.
struct DaytimeServer {
    static constexpr const char* FileName = "time.json";

    std::string host = "time.nist.gov";
    int port = 13;

    static DaytimeServer Read(const std::filesystem::path& profileFolder);
    // The server a text of time.json names; problems are added to `problems`, one a line.
    static DaytimeServer Parse(const std::string& text, std::string& problems);
};

// Asks a daytime server (RFC 867) over TCP: connect, read until the server closes. Waits at most
// the time-outs, and refuses a reply longer than the cap, so a wrong or stuck server cannot hold
// the game.
class DaytimeClient : public NetworkTime {
public:
    static constexpr std::chrono::milliseconds DefaultTimeout{2000};
    static constexpr std::size_t MaxReplyBytes = 1024;

    explicit DaytimeClient(DaytimeServer server, std::chrono::milliseconds connectTimeout = DefaultTimeout,
                           std::chrono::milliseconds readTimeout = DefaultTimeout);

    DaytimeReply Fetch() override;

private:
    DaytimeServer server;
    std::chrono::milliseconds connectTimeout;
    std::chrono::milliseconds readTimeout;
};

} // namespace platform
