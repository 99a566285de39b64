/*
 * Fetches the time from the network service and converts between stamps and DateTime. GetTime
 * passes a reply to ParseReply, which cuts out the stamp; ParseReply and ParseText share
 * ParseStamp and differ in year digits and century. ToText writes the form that ParseText reads.
 * Failure shows as an empty optional in the parsers and as Zero from GetTime.
 */
#include "game/services/NimboTime.h"

#include "engine/core/Log.h"
#include "platform/nettime/NetworkTime.h"

#include <cstdio>

namespace Nimbo {

namespace {

using namespace std::chrono;

constexpr std::size_t kStampStart = 7;
constexpr std::size_t kStampLength = 17;

// Reads `count` digits at `at`; false when any is not a digit.
bool Digits(const std::string& text, std::size_t at, std::size_t count, int& value) {
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// "<year>-MM-dd HH:mm:ss" with a year of `yearDigits` digits, exactly.
std::optional<DateTime> ParseStamp(const std::string& text, std::size_t yearDigits, int century) {
    // The exact length, 17 for a two-digit year and 19 for four digits, keeps the fixed positions
    // read below inside the text.
    if (text.size() != yearDigits + 15) return std::nullopt;
    const std::size_t y = yearDigits;
    if (text[y] != '-' || text[y + 3] != '-' || text[y + 6] != ' ' || text[y + 9] != ':' ||
        text[y + 12] != ':')
        return std::nullopt;
    int year, month, day, hour, minute, second;
    if (!Digits(text, 0, y, year) || !Digits(text, y + 1, 2, month) || !Digits(text, y + 4, 2, day) ||
        !Digits(text, y + 7, 2, hour) || !Digits(text, y + 10, 2, minute) || !Digits(text, y + 13, 2, second))
        return std::nullopt;
    const year_month_day date{std::chrono::year{century + year},
                              std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    // The calendar check refuses days such as 23-02-29 while 24-02-29 passes. Year 0 is refused
    // too, so no parsed time lies before Zero.
    if (!date.ok() || century + year < 1 || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return sys_days{date} + hours{hour} + minutes{minute} + seconds{second};
}

} // namespace

std::optional<DateTime> NimboTime::ParseReply(const std::string& reply, std::string& error) {
    // At least 24 characters are needed, 7 skipped and 17 read; whatever follows the stamp is
    // ignored.
    if (reply.size() < kStampStart + kStampLength) {
        error = "reply of " + std::to_string(reply.size()) + " characters is too short";
        return std::nullopt;
    }
    const std::string stamp = reply.substr(kStampStart, kStampLength);
    std::optional<DateTime> time = ParseStamp(stamp, 2, 2000);
    if (!time) error = "\"" + stamp + "\" is not a date and time as yy-MM-dd HH:mm:ss";
    return time;
}

DateTime NimboTime::GetTime() {
    platform::NetworkTime* network = platform::NetworkTime::Instance();
    // Holds the reason for the log line: this text stands if there is no service, otherwise
    // ParseReply or the failed fetch replaces it.
    std::string error = "no network time service";
    if (network) {
        platform::DaytimeReply reply = network->Fetch();
        if (reply.text) {
            if (std::optional<DateTime> time = ParseReply(*reply.text, error)) return *time;
        } else {
            error = reply.error;
        }
    }
    engine::Log::Warning(FailureLine + error);
    // Callers must compare with Zero before using the result as a real time.
    return Zero;
}

std::string NimboTime::ToText(DateTime time) {
    // Rounding down, not toward zero, keeps the clock part between 0 and 24 hours even for times
    // before 1970, such as Zero, which becomes "0001-01-01 00:00:00" and parses back to itself.
    const sys_days day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{time - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

std::optional<DateTime> NimboTime::ParseText(const std::string& text) {
    return ParseStamp(text, 4, 0);
}

} // namespace Nimbo
