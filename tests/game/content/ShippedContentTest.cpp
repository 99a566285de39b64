/*
 * Loads the shipped data folder once and checks the stats, the default vehicle stats and the first
 * five cars in it. The tests read the shared content and change nothing; the one that needs
 * running values feeds the defaults to a StatController of its own.
 */
#include "game/content/ContentLoader.h"
#include "game/stats/StatController.h"

#include <gtest/gtest.h>

#include <set>

using namespace game;

namespace {

struct ShippedContent : ::testing::Test {
    static void SetUpTestSuite() {
        ContentLoadResult result = ContentLoader::LoadFolder(SCRAPDRIVE_SOURCE_DIR "/data");
        ASSERT_FALSE(result.error) << result.error->Message();
        content = std::move(result.content);
    }
    static inline std::unique_ptr<GameContent> content;
};

} // namespace

TEST_F(ShippedContent, OneStatForEveryType) {
    std::set<StatType> types;
    for (const auto& entry : content->stats.Entries())
        types.insert(entry.record->Type);
    // The set drops duplicates, so two stats of one type cannot make up for a type that has none.
    EXPECT_EQ(types.size(), kStatTypeNames.size());
}

TEST_F(ShippedContent, DefaultStatsGiveEveryPercentageStatABaseOf100) {
    StatController run;
    // Nothing but the default stats is added, so the values read below come from them without a
    // car's or an upgrade's share.
    run.AddStatData(*content->defaultVehicleStats);
    for (std::size_t i = 0; i < kStatTypeNames.size(); ++i) {
        const auto type = static_cast<StatType>(i);
        if (IsPercentage(type)) {
            EXPECT_EQ(run.GetStatValue(type), 100.0f) << kStatTypeNames[i];
        }
    }
    EXPECT_GT(run.GetStatValue(StatType::MaxHealth), 0.0f);
}

TEST_F(ShippedContent, FiveCarsWithIdsOneToFive) {
    const auto& cars = content->vehicles.Vehicles;
    // More than five cars are allowed; only ids 1 to 5 are looked at below.
    ASSERT_GE(cars.size(), 5u);
    std::set<std::string> names;
    for (int id = 1; id <= 5; ++id) {
        const Vehicle* car = content->vehicles.Find(id);
        ASSERT_NE(car, nullptr) << id;
        names.insert(car->Name);
        EXPECT_NE(car->VehicleStatsItem, nullptr) << id;
        EXPECT_FALSE(car->SlotLayout.empty()) << id;
        EXPECT_GT(car->StarterWeaponId, 0) << id;
        if (id == 1) {
            EXPECT_EQ(car->Price, 0) << "the first car is free";
        }
    }
    // A name used twice would leave fewer than five entries in the set.
    EXPECT_EQ(names.size(), 5u) << "every car has a name of its own";
}
