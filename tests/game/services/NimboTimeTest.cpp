/*
 * Tests how a daytime server's reply becomes a date and time, and how that value survives being
 * saved as text and read back. ParseReply gets good and damaged lines directly, while GetTime is
 * tested through a server object that lives in the test's scope. A failed GetTime yields the zero
 * time and a logged warning.
 */
#include "game/services/NimboTime.h"

#include "engine/core/Log.h"
#include "platform/nettime/NetworkTime.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using Nimbo::DateTime;
using Nimbo::NimboTime;

namespace {

// A time server that says what the test tells it to.
struct ReplyingTime : platform::NetworkTime {
    platform::DaytimeReply reply;
    platform::DaytimeReply Fetch() override { return reply; }
};

TEST(NimboTime, ReadsTheServersClockFromTheReply) {
    struct Case {
        std::string reply;
        std::optional<std::string> time; // as saved; none when refused
    };
    // The two-digit year is read as 20yy, so 99 gives 2099. Ranges and the calendar count too:
    // month 13, February 30, hour 24 and minute 60 are refused.
    const Case cases[] = {
        {"\n61033 26-12-24 08:30:00 00 0 0 585.3 UTC(NIST) * \n", "2026-12-24 08:30:00"},
        {"\n60000 00-01-01 00:00:00 00 0 0 0.0 UTC(NIST) * \n", "2000-01-01 00:00:00"},
        {"\n60000 99-12-31 23:59:59", "2099-12-31 23:59:59"}, // exactly long enough
        {"\n60000 99-12-31 23:59:5", std::nullopt},           // one short
        {"", std::nullopt},
        {"\n61033 26/12/24 08:30:00 00 0 0", std::nullopt},
        {"\n61033 26-13-24 08:30:00 00 0 0", std::nullopt},
        {"\n61033 26-02-30 08:30:00 00 0 0", std::nullopt},
        {"\n61033 26-12-24 24:00:00 00 0 0", std::nullopt},
        {"\n61033 26-12-24 08:60:00 00 0 0", std::nullopt},
        {"\n61033 2a-12-24 08:30:00 00 0 0", std::nullopt},
        {"Thursday, December 24, 2026 08:30:00-UTC", std::nullopt},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::optional<DateTime> time = NimboTime::ParseReply(c.reply, error);
        // A mismatch ends the test here, so neither optional is dereferenced below while it is
        // empty.
        ASSERT_EQ(time.has_value(), c.time.has_value()) << c.reply;
        if (time)
            EXPECT_EQ(NimboTime::ToText(*time), *c.time);
        else
            EXPECT_FALSE(error.empty());
    }
}

TEST(NimboTime, EveryFailureGivesTheZeroTimeAndOneWarning) {
    const std::string garbled = "\n61033 garbled-reply-here 00 0 0";
    const std::optional<std::string> replies[] = {std::nullopt, "short", garbled};
    for (const auto& text : replies) {
        ReplyingTime server;
        // A missing text comes with an error message, an unusable text with none, so both kinds of
        // failure are covered.
        server.reply = {text, text ? "" : "127.0.0.1:13: read timed out"};
        engine::LogCapture log;
        EXPECT_EQ(NimboTime::GetTime(), NimboTime::Zero);
        ASSERT_EQ(log.Count(engine::LogLevel::Warning), 1u);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; the rest of the warning may differ by cause.
        EXPECT_EQ(log.Lines()[0].second.rfind(NimboTime::FailureLine, 0), 0u) << log.Lines()[0].second;
    }
    engine::LogCapture log;
    EXPECT_EQ(NimboTime::GetTime(), NimboTime::Zero); // no time service at all
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "NimboTime - Failed to get time: no network time service"));
}

TEST(NimboTime, SavedTextsRoundTrip) {
    ReplyingTime server;
    server.reply = {"\n61033 26-12-24 08:30:00 00", ""};
    const DateTime now = NimboTime::GetTime();
    EXPECT_EQ(NimboTime::ToText(now), "2026-12-24 08:30:00");
    EXPECT_EQ(NimboTime::ParseText(NimboTime::ToText(now)), now);
    // The zero time is the first day of year 1, which is why a text with year 0000 is among the
    // refused ones below.
    EXPECT_EQ(NimboTime::ToText(NimboTime::Zero), "0001-01-01 00:00:00");
    for (const char* bad :
         {"", "2026-12-24", "2026-12-24 08:30", "0000-01-01 00:00:00", "2026-12-24T08:30:00"})
        EXPECT_FALSE(NimboTime::ParseText(bad)) << bad;
}

} // namespace
