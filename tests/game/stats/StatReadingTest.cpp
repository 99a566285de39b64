#include "game/stats/StatReading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace game;

TEST(StatReading, PercentAndCount) {
    EXPECT_FLOAT_EQ(StatReading::Percent(100.0f), 1.0f);
    EXPECT_FLOAT_EQ(StatReading::Percent(135.0f), 1.35f);
    EXPECT_FLOAT_EQ(StatReading::Percent(0.0f), 0.0f);
    const std::pair<float, int> counts[] = {
        {0.0f, 0}, {2.9f, 2}, {-2.7f, -2}, {1e20f, std::numeric_limits<int>::max()}};
    for (auto [sum, count] : counts)
        EXPECT_EQ(StatReading::Count(sum), count) << sum;
}

// An attack-speed sum that penalties bring to 0 used to divide by 0 (an endless or undefined
// interval) and below 0 gave a negative interval, firing every step.
TEST(StatReading, DividingByAPercentageSumNeverDividesByZeroOrFlipsSign) {
    struct Case {
        float base, percent, expected;
    };
    const Case cases[] = {
        {0.5f, 100.0f, 0.5f}, {0.5f, 200.0f, 0.25f}, {0.5f, 50.0f, 1.0f},
        {0.5f, 0.0f, 50.0f},  {0.5f, -40.0f, 50.0f}, {0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        const float interval = StatReading::DividedByPercent(c.base, c.percent);
        EXPECT_TRUE(std::isfinite(interval)) << c.percent;
        EXPECT_FLOAT_EQ(interval, c.expected) << c.percent;
    }
}

// Keeping health's share when the maximum-health percentage changes used to divide by the
// previous sum, which is 0 when a penalty had brought it there.
TEST(StatReading, KeepingAFractionSurvivesAPreviousSumOfZero) {
    struct Case {
        float current, previous, next, expected;
    };
    const Case cases[] = {
        {60.0f, 100.0f, 150.0f, 90.0f}, // 60 % of the maximum stays 60 %
        {60.0f, 100.0f, 0.0f, 0.0f},    // the maximum is gone
        {0.0f, 0.0f, 50.0f, 0.0f},      // back from 0: no share to keep
        {30.0f, -20.0f, 80.0f, 30.0f},
    };
    for (const Case& c : cases) {
        const float kept = StatReading::KeepFraction(c.current, c.previous, c.next);
        EXPECT_TRUE(std::isfinite(kept)) << c.previous;
        EXPECT_FLOAT_EQ(kept, c.expected) << c.previous;
    }
}
