/*
 * Tests how a controller spreads the values of whole sources over one container per stat type.
 * Adding walks a source's values in order, and each container raises its event as its value
 * arrives; the source is listed only when the whole walk succeeds. Removal walks the values
 * likewise and unlists the source at the end. A walk that stops halfway keeps the effect of the
 * values already handled, and a reset replaces the containers, so earlier listeners hear nothing
 * more.
 */
#include "StatTestKit.h"

#include "engine/core/Log.h"
#include "game/stats/StatController.h"
#include "game/stats/StatData.h"
#include "game/stats/StatItem.h"

#include <gtest/gtest.h>

using namespace game;
using engine::LogCapture;
using engine::LogLevel;
using statkit::ChangeLog;
using statkit::MakeStat;
using statkit::Value;

namespace {

struct StatControllerTest : ::testing::Test {
    Stat health = MakeStat(StatType::MaxHealth, "Health");
    Stat speed = MakeStat(StatType::MovementSpeedModifier, "Speed");
    Stat damage = MakeStat(StatType::DamageModifier, "Damage");
    StatController controller;
    LogCapture capture;

    // Keeps the values in the given order, which decides the order of events and which values come
    // before a stop.
    StatItem Item(std::initializer_list<StatValuePtr> values) {
        StatItem item;
        item.StatValues = values;
        return item;
    }
};

} // namespace

TEST_F(StatControllerTest, ReadingAnUnknownTypeCreatesNothingButAskingForItsContainerDoes) {
    // Reading an absent type gives 0 and must not create a container as a side effect.
    // GetStatContainer creates one on first request and returns the same one afterwards.
    EXPECT_EQ(controller.GetStatValue(StatType::Luck), 0.0f);
    EXPECT_TRUE(controller.StatContainers().empty());

    auto container = controller.GetStatContainer(StatType::Luck);
    EXPECT_EQ(container->Value(), 0.0f);
    EXPECT_EQ(container->StatContainerType(), StatType::Luck);
    EXPECT_EQ(controller.StatContainers().size(), 1u);
    EXPECT_EQ(controller.GetStatContainer(StatType::Luck), container);
}

TEST_F(StatControllerTest, SourcesSumPerTypeAndAnEarlyListenerHearsThem) {
    ChangeLog speedLog;
    // Asking for the container creates it before any source is added, so the listener also catches
    // the first change from 0.
    speedLog.Watch(*controller.GetStatContainer(StatType::MovementSpeedModifier));
    StatItem defaults = Item({Value(health, 100), Value(speed, 100)});
    StatItem vehicle = Item({Value(health, 20), Value(speed, -10)});
    StatData skills;
    skills.StatValues = {Value(speed, 5)};

    controller.AddStatData(defaults);
    controller.AddStatData(vehicle);
    controller.AddStatData(skills);

    EXPECT_EQ(controller.GetStatValue(StatType::MaxHealth), 120.0f);
    EXPECT_EQ(controller.GetStatValue(StatType::MovementSpeedModifier), 95.0f);
    // The speed values are 100, -10 and 5, giving the sums 100, 90 and 95. The health values go to
    // their own container and leave no trace here.
    const std::vector<std::pair<float, float>> expected = {{100, 0}, {90, 100}, {95, 90}};
    EXPECT_EQ(speedLog.changes, expected);
    // Sources are listed by address in the order they were added, so a source must stay alive and
    // in place while it is listed.
    EXPECT_EQ(controller.StatDatas(), (std::vector<const IStatData*>{&defaults, &vehicle, &skills}));
}

TEST_F(StatControllerTest, TheSameItemTwiceCountsTwiceAndRaisesTwice) {
    StatItem item = Item({Value(speed, 15), Value(damage, 10)});
    ChangeLog speedLog, damageLog;
    speedLog.Watch(*controller.GetStatContainer(StatType::MovementSpeedModifier));
    damageLog.Watch(*controller.GetStatContainer(StatType::DamageModifier));

    controller.AddStatData(item);
    controller.AddStatData(item);

    EXPECT_EQ(controller.GetStatValue(StatType::MovementSpeedModifier), 30.0f);
    EXPECT_EQ(controller.GetStatValue(StatType::DamageModifier), 20.0f);
    EXPECT_EQ(speedLog.changes.size(), 2u);
    EXPECT_EQ(damageLog.changes.size(), 2u);
    // Duplicates are not merged: the same address is listed once per add.
    EXPECT_EQ(controller.StatDatas().size(), 2u);
}

TEST_F(StatControllerTest, OneRaisePerValueEachWithTheSumsAroundThatValue) {
    // Types A, B, A: A's container raises twice.
    StatItem item = Item({Value(speed, 10), Value(health, 50), Value(speed, 5)});
    ChangeLog speedLog;
    speedLog.Watch(*controller.GetStatContainer(StatType::MovementSpeedModifier));
    controller.AddStatData(item);
    // The health value between the two speed values does not join or delay them: speed goes from 0
    // to 10, then from 10 to 15.
    const std::vector<std::pair<float, float>> expected = {{10, 0}, {15, 10}};
    EXPECT_EQ(speedLog.changes, expected);
}

TEST_F(StatControllerTest, RemovingASourceUndoesItsValues) {
    StatItem defaults = Item({Value(speed, 100)});
    StatItem upgrade = Item({Value(speed, 20), Value(speed, 20)});
    controller.AddStatData(defaults);
    controller.AddStatData(upgrade);
    ChangeLog speedLog;
    // Watching starts after both adds, so the log holds the removal alone.
    speedLog.Watch(*controller.GetStatContainer(StatType::MovementSpeedModifier));

    controller.RemoveStatData(upgrade);

    EXPECT_EQ(controller.GetStatValue(StatType::MovementSpeedModifier), 100.0f);
    // The sum stood at 100 + 20 + 20 = 140. The two upgrade values leave one by one, so the
    // listener sees 120 and then 100, not a single drop.
    const std::vector<std::pair<float, float>> expected = {{120, 140}, {100, 120}};
    EXPECT_EQ(speedLog.changes, expected);
    EXPECT_EQ(controller.StatDatas(), (std::vector<const IStatData*>{&defaults}));
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0u);
}

TEST_F(StatControllerTest, RemovingStopsAtATypeWithoutContainerAndKeepsTheSource) {
    StatItem added = Item({Value(speed, 10)});
    controller.AddStatData(added);
    // The source gained a value of a type the controller never saw.
    added.StatValues.push_back(Value(damage, 3));
    // Lies behind the damage value that stops the walk, so its removal is never tried.
    added.StatValues.push_back(Value(speed, 99));

    controller.RemoveStatData(added);

    EXPECT_EQ(controller.GetStatValue(StatType::MovementSpeedModifier), 0.0f); // the first value went
    EXPECT_TRUE(capture.Contains(
        LogLevel::Warning,
        "StatController: Failed to remove stat-item! Stat-Type does not fit to any StatContainer-Type!"));
    // The source stays listed although its speed value of 10 is already gone from the sum.
    EXPECT_EQ(controller.StatDatas(), (std::vector<const IStatData*>{&added}));
}

TEST_F(StatControllerTest, AddingStopsAtARefusedValueWithoutRecordingTheSource) {
    // The middle value has no stat and is refused, so the walk ends there and the health value of
    // 50 is never added.
    StatItem broken = Item({Value(speed, 10), std::make_shared<const StatValue>(), Value(health, 50)});
    controller.AddStatData(broken);
    EXPECT_EQ(controller.GetStatValue(StatType::MovementSpeedModifier), 10.0f); // values so far stay
    EXPECT_EQ(controller.GetStatValue(StatType::MaxHealth), 0.0f);
    EXPECT_TRUE(controller.StatDatas().empty());
    EXPECT_TRUE(
        capture.Contains(LogLevel::Warning,
                         "StatContainer: Failed to add stat! Stat-Type does not fit to StatContainer-Type!"));
}

TEST_F(StatControllerTest, ResetDropsEverythingWithoutNotifyingAndOldHoldersStaySafe) {
    StatItem item = Item({Value(speed, 100)});
    controller.AddStatData(item);
    auto old = controller.GetStatContainer(StatType::MovementSpeedModifier);
    ChangeLog oldLog;
    // Attached after the first add, so an empty log shows that neither the reset nor the second
    // add raised anything on the old container.
    oldLog.Watch(*old);

    controller.ResetStatController();
    controller.AddStatData(item);

    EXPECT_TRUE(oldLog.changes.empty());
    EXPECT_EQ(old->Value(), 100.0f); // kept alive by its holder, no longer fed
    EXPECT_NE(controller.GetStatContainer(StatType::MovementSpeedModifier), old);
    // 100 and not 200: the item is counted afresh in a new container, and its earlier listing is
    // gone too.
    EXPECT_EQ(controller.GetStatValue(StatType::MovementSpeedModifier), 100.0f);
    EXPECT_EQ(controller.StatDatas().size(), 1u);
}
