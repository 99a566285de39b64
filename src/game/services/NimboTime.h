#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace Nimbo {

// A date and time without a time zone, to the second.
using DateTime = std::chrono::sys_seconds;

// The time of day from a network time server (the Daytime Protocol), so that locks measured with
// it cannot be cut short by setting the device's clock.
class NimboTime {
public:
    static constexpr const char* FailureLine = "NimboTime - Failed to get time: ";
    // The smallest date and time there is: stands for "no time".
    static constexpr DateTime Zero{std::chrono::sys_days{std::chrono::year{1} / 1 / 1}};

    // The server's time, or Zero (with the failure line) when none could be had. Blocks until the
    // server has answered or the attempt failed.
    static DateTime GetTime();
    // Characters 7 to 23 of a daytime reply as "yy-MM-dd HH:mm:ss", the year in this century.
    static std::optional<DateTime> ParseReply(const std::string& reply, std::string& error);

    // The saved form of a date and time: "yyyy-MM-dd HH:mm:ss".
    static std::string ToText(DateTime time);
    static std::optional<DateTime> ParseText(const std::string& text);
};

} // namespace Nimbo
