/*
 * Loads the shipped data folder once and checks that the upgrade and weapon choices cover the
 * game's stats, weapons and levels. The first tests only read the shared content. The last one
 * takes the raw lottery text, breaks one thing in a parsed copy and loads it again against the
 * same content, expecting no lottery and an exact error.
 */
#include "game/content/ContentLoader.h"
#include "game/content/LotteryLoader.h"
#include "game/content/PickupTemplates.h"
#include "game/lottery/Lottery.h"
#include "game/stats/Stat.h"
#include "game/stats/StatItem.h"
#include "game/weapons/Weapon.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <sstream>

using namespace game;

namespace {

// The content is static, so the tests of this suite share one load and must leave it unchanged. A
// failed load reports its message and returns before the move, leaving the pointer null.
struct ShippedChoices : ::testing::Test {
    static void SetUpTestSuite() {
        ContentLoadResult result = ContentLoader::LoadFolder(SCRAPDRIVE_SOURCE_DIR "/data");
        ASSERT_FALSE(result.error) << result.error->Message();
        content = std::move(result.content);
    }
    // Gives the file's text rather than the loaded lottery, because the refusal cases need JSON
    // they can edit.
    static std::string LotteryJson() {
        std::ifstream in(SCRAPDRIVE_SOURCE_DIR "/data/lottery.json");
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static inline std::unique_ptr<GameContent> content;
};

// Gathers the stat types that a pool's items change. An item with several values adds one type for
// each, and a type offered by many items is kept once.
std::set<StatType> TypesOf(const std::vector<const StatItem*>& pool) {
    std::set<StatType> types;
    for (const StatItem* item : pool)
        for (const StatValuePtr& value : item->StatValues)
            types.insert(value->Stat->Type);
    return types;
}

} // namespace

// Every stat a rule reads can be upgraded from the first level on; the weapon-specific counts come
// with their weapons.
TEST_F(ShippedChoices, TheBasePoolUpgradesEveryStatTheGameReads) {
    const std::set<StatType> offered = TypesOf(content->lottery->levelUp.basePool);
    for (StatType type : {StatType::MaxHealth, StatType::MaxHealthModifier, StatType::MovementSpeedModifier,
                          StatType::ExpGainModifier, StatType::PickUpRangeModifier, StatType::Damage,
                          StatType::BossDamage, StatType::DamageModifier, StatType::BossDamageModifier,
                          StatType::CritDamageModifier, StatType::AttackSpeedModifier, StatType::CritChance,
                          StatType::ProjectileSpeed, StatType::Duration, StatType::SizeModifier})
        EXPECT_TRUE(offered.count(type)) << kStatTypeNames[static_cast<std::size_t>(type)];
    // The two extension pools are merged, so a weapon-specific stat may come from either of them.
    std::set<StatType> later = TypesOf(content->lottery->levelUp.extension1);
    const std::set<StatType> second = TypesOf(content->lottery->levelUp.extension2);
    later.insert(second.begin(), second.end());
    EXPECT_TRUE(later.count(StatType::InstaKillChance));
    EXPECT_TRUE(later.count(StatType::CritDamage));
}

TEST_F(ShippedChoices, EveryWeaponBringsAnUpgradeAndEveryLevelOffersWeapons) {
    for (const auto& entry : content->weapons->Entries())
        EXPECT_NE(entry.record->WeaponUpgradeItem, nullptr) << entry.record->DisplayName;
    // One weapon pool belongs to each level, so the counts must match before the pools are checked
    // for being empty.
    ASSERT_EQ(content->lottery->weapons.pools.size(), content->levels.size());
    for (const auto& pool : content->lottery->weapons.pools)
        EXPECT_FALSE(pool.empty());
}

TEST_F(ShippedChoices, RarityOddsShiftTowardRareItemsWithTheLevel) {
    const auto& rarities = content->lottery->levelUp.rarities;
    // A column holds one row per player level from 1 to 30, so front() is the odds at level 1 and
    // back() those at level 30. The size check comes first because both calls need a column that
    // is not empty.
    for (const auto& column : rarities)
        ASSERT_EQ(column.size(), 30u);
    EXPECT_GT(rarities[0].front(), rarities[0].back()) << "fewer common items later";
    // Column 0, the common items, must fall over the levels, and columns 2 to 4 must rise. Column
    // 1 is left free to go either way.
    for (std::size_t r = 2; r < 5; ++r)
        EXPECT_LT(rarities[r].front(), rarities[r].back()) << r;
    EXPECT_TRUE(content->templates.Has(PickupTemplates::kExpOrb));
    EXPECT_TRUE(content->templates.Has(PickupTemplates::kWeaponChest));
}

TEST_F(ShippedChoices, BrokenChoicesAreRefusedWithTheirPlace) {
    // The expected value is a whole ContentError, so file, path and rule must all match, not just
    // the fact of a refusal.
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> breakIt;
        ContentError expected;
    };
    // Each edit leaves the JSON well formed and breaks one rule. Erasing row 0 of the rare column,
    // for example, leaves 29 rows where 30 are needed, and the error names the column rather than
    // a row.
    const Case cases[] = {
        {"a short rarity column",
         [](nlohmann::json& j) { j["levelUpLottery"]["rarities"]["rare"].erase(0); },
         {LotteryLoader::kFile, "levelUpLottery.rarities.rare",
          "must hold 30 rows, one per player level from 1 to 30"}},
        {"an item that does not exist",
         [](nlohmann::json& j) { j["levelUpLottery"]["basePool"][0] = "Nothing"; },
         {LotteryLoader::kFile, "levelUpLottery.basePool[0]", "names no stat item"}},
        {"a weapon that does not exist",
         [](nlohmann::json& j) { j["weaponLottery"]["pools"][1][0] = 99; },
         {LotteryLoader::kFile, "weaponLottery.pools[1][0]", "names no weapon"}},
        {"a closing that never resumes play",
         [](nlohmann::json& j) {
             // The events of the third state in the first layer are emptied, which takes away the
             // call to "Unpause". The error names the animator as a whole, since no single field
             // is at fault.
             j["screenAnimator"]["layers"][0]["states"][2]["events"] = nlohmann::json::array();
         },
         {LotteryLoader::kFile, "screenAnimator", "never calls \"Unpause\", so play would not resume"}},
    };
    for (const Case& c : cases) {
        // Parsed afresh for each case, so an earlier edit cannot cause a later refusal.
        nlohmann::json json = nlohmann::json::parse(LotteryJson());
        c.breakIt(json);
        const LotteryLoadResult result = LotteryLoader::Load(json.dump(), *content);
        EXPECT_EQ(result.lottery, nullptr) << c.what;
        // The error must be present before it is dereferenced below.
        ASSERT_TRUE(result.error) << c.what;
        EXPECT_EQ(*result.error, c.expected) << c.what << ": got " << result.error->Message();
    }
}
