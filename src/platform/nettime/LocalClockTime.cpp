/*
 * Tells the machine's clock as one line in a daytime server's layout, so whoever reads the reply
 * handles it like one from the network, and the error is left empty because nothing here can fail
 * to connect.
 */
#include "platform/nettime/LocalClockTime.h"

#include <cstdio>

namespace platform {

namespace {
// Day 0 of the modified Julian day count the servers lead with.
constexpr std::chrono::sys_days kModifiedJulianEpoch{std::chrono::year{1858} / 11 / 17};
} // namespace

DaytimeReply LocalClockTime::Fetch() {
    return {Reply(std::chrono::system_clock::now()), {}};
}

std::string LocalClockTime::Reply(std::chrono::system_clock::time_point now) {
    using namespace std::chrono;
    // Rounding down to midnight UTC gives the date, and what is left over gives the clock:
    // 08:30:00 is 30600 seconds past it.
    const sys_days day = floor<days>(now);
    const year_month_day date{day};
    const hh_mm_ss clock{floor<seconds>(now) - day};
    char line[64];
    // The year goes out with two digits, so 2026 becomes 26.
    std::snprintf(line, sizeof line, "\n%05ld %02d-%02u-%02u %02d:%02d:%02d 00 0 0 0.0 UTC(NIST) * \n",
                  static_cast<long>((day - kModifiedJulianEpoch).count()),
                  static_cast<int>(date.year()) % 100, static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()), static_cast<int>(clock.seconds().count()));
    return line;
}

} // namespace platform
