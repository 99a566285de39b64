#include "platform/nettime/LocalClockTime.h"

#include <gtest/gtest.h>

using namespace std::chrono;

// Told as the server tells it, so the game reads the local clock the way it reads the network's.
TEST(LocalClockTime, RepliesAsADaytimeServerWould) {
    const struct {
        sys_seconds at;
        const char* reply;
    } cases[] = {
        {sys_days{year{2026} / 12 / 24} + hours{8} + minutes{30},
         "\n61398 26-12-24 08:30:00 00 0 0 0.0 UTC(NIST) * \n"},
        {sys_days{year{2000} / 1 / 1} + seconds{59}, "\n51544 00-01-01 00:00:59 00 0 0 0.0 UTC(NIST) * \n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::LocalClockTime::Reply(c.at), c.reply);
    platform::LocalClockTime clock;
    const platform::DaytimeReply now = clock.Fetch();
    ASSERT_TRUE(now.text);
    EXPECT_EQ(now.text->size(), std::string(cases[0].reply).size());
}
