/*
 * Tests the running sum that a container keeps for one stat type and the events it raises as the
 * sum changes. The fixture attaches its log before each test body, so an accepted add or remove
 * leaves a (new, previous) pair, while warnings go to a separate capture. A value is removed by
 * the very pointer that was added, so tests keep that pointer.
 */
#include "StatTestKit.h"

#include "engine/core/Log.h"
#include "game/stats/StatContainer.h"

#include <gtest/gtest.h>

using namespace game;
using engine::LogCapture;
using engine::LogLevel;
using statkit::ChangeLog;
using statkit::MakeStat;
using statkit::Value;

namespace {

struct StatContainerTest : ::testing::Test {
    Stat speed = MakeStat(StatType::MovementSpeedModifier, "Speed");
    Stat health = MakeStat(StatType::MaxHealth, "Health");
    StatContainer container{StatType::MovementSpeedModifier};
    ChangeLog log;
    LogCapture capture;
    // Watching starts before the test body, so even the first change from 0 is recorded.
    void SetUp() override { log.Watch(container); }
};

} // namespace

TEST_F(StatContainerTest, SumsAndReportsNewAndPreviousIncludingNegatives) {
    EXPECT_EQ(container.Value(), 0.0f);
    EXPECT_EQ(container.StatContainerType(), StatType::MovementSpeedModifier);
    auto base = Value(speed, 100.0f);
    auto penalty = Value(speed, -30.0f);
    EXPECT_TRUE(container.AddStatValue(base));
    EXPECT_TRUE(container.AddStatValue(penalty));
    EXPECT_TRUE(container.AddStatValue(base)); // the same value again counts again
    EXPECT_EQ(container.Value(), 170.0f);
    EXPECT_TRUE(container.RemoveStatValue(base));
    EXPECT_EQ(container.Value(), 70.0f);
    // New sum first, then the previous one: 100 from 0, 70 after the penalty of 30, 170 after the
    // second base, and 70 again once one base is removed.
    const std::vector<std::pair<float, float>> expected = {{100, 0}, {70, 100}, {170, 70}, {70, 170}};
    EXPECT_EQ(log.changes, expected);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0u);
}

TEST_F(StatContainerTest, ListenerSeesTheNewSumWhileTheEventRuns) {
    // Starts at a value the sum never takes here, so a listener that did not run would fail the
    // check.
    float seen = -1.0f;
    // Reads the container instead of the event's arguments: the new sum must be stored before the
    // event is raised.
    container.OnValueChanged.Add([&](float, float) { seen = container.Value(); });
    container.AddStatValue(Value(speed, 25.0f));
    EXPECT_EQ(seen, 25.0f);
}

TEST_F(StatContainerTest, RefusedChangesWarnAndLeaveTheSumAlone) {
    auto counted = Value(speed, 40.0f);
    container.AddStatValue(counted);
    // Forgets the setup add, so the last check sees only what the refused calls raise.
    log.changes.clear();

    struct Case {
        const char* what;
        bool remove;
        StatValuePtr value;
        const char* warning;
    };
    // A value without a stat is refused with the same warning as one of the wrong type. The twin
    // has the right type and amount, yet it is a different object and so counts as not found.
    const Case cases[] = {
        {"add of another type", false, Value(health, 5.0f),
         "StatContainer: Failed to add stat! Stat-Type does not fit to StatContainer-Type!"},
        {"add without a stat", false, std::make_shared<const StatValue>(),
         "StatContainer: Failed to add stat! Stat-Type does not fit to StatContainer-Type!"},
        {"remove of another type", true, Value(health, 5.0f),
         "StatContainer: Failed to remove statvalue! Stat-Type does not fit to StatContainer-Type!"},
        // Same stat and amount, but not the counted value itself.
        {"remove of a twin never added", true, Value(speed, 40.0f),
         "StatContainer: Failed to remove statvalue! Stat-Value not found!"},
    };
    for (const Case& c : cases) {
        // One capture per row, so exactly one line must come from this call.
        LogCapture lines;
        const bool done = c.remove ? container.RemoveStatValue(c.value) : container.AddStatValue(c.value);
        EXPECT_FALSE(done) << c.what;
        EXPECT_EQ(container.Value(), 40.0f) << c.what;
        ASSERT_EQ(lines.Lines().size(), 1u) << c.what;
        EXPECT_EQ(lines.Lines()[0].first, LogLevel::Warning) << c.what;
        EXPECT_EQ(lines.Lines()[0].second, c.warning) << c.what;
    }
    EXPECT_TRUE(log.changes.empty());
}

TEST_F(StatContainerTest, RemovingTakesOneOccurrenceAtATime) {
    auto item = Value(speed, 10.0f);
    container.AddStatValue(item);
    container.AddStatValue(item);
    EXPECT_TRUE(container.RemoveStatValue(item));
    EXPECT_TRUE(container.RemoveStatValue(item));
    // Two adds allow two removals. The third finds nothing and leaves the sum at 0 instead of
    // taking it to -10.
    EXPECT_FALSE(container.RemoveStatValue(item));
    EXPECT_EQ(container.Value(), 0.0f);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning,
                                 "StatContainer: Failed to remove statvalue! Stat-Value not found!"));
}
