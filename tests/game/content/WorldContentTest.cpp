#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/LayerMask.h"
#include "game/content/ContentLoader.h"
#include "game/content/ObjectiveLoader.h"
#include "game/content/TileSetLoader.h"
#include "game/core/GameLayers.h"
#include "game/pickups/HealObjective.h"
#include "game/pickups/MoneyObjective.h"
#include "game/world/LevelTile.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>

using namespace game;

namespace {

std::string Shipped(const char* file) {
    std::ifstream in(std::string(SCRAPDRIVE_SOURCE_DIR "/data/") + file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ShippedWorldTest, EveryLevelLiesOnATileSetOfSixOrMoreTiles) {
    if (engine::LayerMask::NameToLayer(GameLayers::EnemyName) < 0) GameLayers::Define();
    const ContentLoadResult result = ContentLoader::LoadFolder(SCRAPDRIVE_SOURCE_DIR "/data");
    ASSERT_FALSE(result.error) << result.error->Message();
    const TileSets& ground = *result.content->tileSets;
    EXPECT_GE(ground.sets.size(), 3u);
    ASSERT_EQ(ground.levels.size(), result.content->levels.size());
    std::set<const TileSetLook*> looks;
    for (const auto& level : ground.levels) {
        looks.insert(level->set);
        EXPECT_GE(level->data.TilePrefabs.size(), 6u) << level->set->name;
        engine::World world;
        engine::GameObject* start = level->data.StartTilePrefab.Instantiate();
        ASSERT_NE(start->GetComponent<LevelTile>(), nullptr);
        for (const engine::Template& tile : level->data.TilePrefabs)
            EXPECT_NE(tile.Instantiate()->GetComponent<LevelTile>(), nullptr) << tile.name();
        EXPECT_TRUE(level->data.TireDriftSmoke);
    }
    EXPECT_GE(looks.size(), 3u) << "the first three levels each have their own look";
    engine::World world;
    const ObjectiveLooks& circles = *result.content->objectives;
    EXPECT_NE(circles.healPrefab.prefab.Instantiate()->GetComponent<HealObjective>(), nullptr);
    EXPECT_NE(circles.moneyPrefab.prefab.Instantiate()->GetComponent<MoneyObjective>(), nullptr);
    EXPECT_GT(circles.healPrefab.probability, 0.0f);
}

struct Refusal {
    const char* name;
    std::function<void(nlohmann::json&)> edit;
    const char* path;
    const char* rule; // part of the rule's text
};

class TileSetRefusalTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(TileSetRefusalTest, BrokenTileSetsAreRefusedWithPathAndRule) {
    nlohmann::json sets = nlohmann::json::parse(Shipped(TileSetLoader::kFile));
    GetParam().edit(sets);
    const TileSetsLoadResult result = TileSetLoader::Load(sets.dump(), 5);
    ASSERT_TRUE(result.error);
    EXPECT_FALSE(result.tileSets);
    EXPECT_EQ(result.error->path, GetParam().path);
    EXPECT_NE(result.error->rule.find(GetParam().rule), std::string::npos) << result.error->Message();
}

INSTANTIATE_TEST_SUITE_P(
    Rules, TileSetRefusalTest,
    ::testing::Values(Refusal{"UnknownColour", [](auto& s) { s["tileSets"][0]["ground"] = "mud"; },
                              "tileSets[0].ground", "names no colour"},
                      Refusal{"NoTiles", [](auto& s) { s["tileSets"][1]["tiles"] = nlohmann::json::array(); },
                              "tileSets[1].tiles", "at least one tile"},
                      Refusal{"TwoFeaturesInOne",
                              [](auto& s) {
                                  s["tileSets"][0]["tiles"][0]["features"][0]["tree"] = {0, 0, 2};
                              },
                              "tileSets[0].tiles[0].features[0]", "one feature"},
                      Refusal{"FeatureFarOffItsTile",
                              [](auto& s) {
                                  s["tileSets"][0]["tiles"][0]["features"][0]["rect"] = {500, 0, 4, 4};
                              },
                              "tileSets[0].tiles[0].features[0].rect[0]", "from -100 to 100"},
                      Refusal{"RoadAsWideAsTheBlock", [](auto& s) { s["tileSets"][2]["road"]["width"] = 60; },
                              "tileSets[2].road.width", "room for the block"},
                      Refusal{"UnknownTileSet", [](auto& s) { s["levels"][3]["tileSet"] = "Moon"; },
                              "levels[3].tileSet", "names no tile set"},
                      Refusal{"LevelWithoutGround", [](auto& s) { s["levels"].erase(4); }, "levels",
                              "each of the 5 levels"}),
    [](const auto& info) { return info.param.name; });

TEST(ObjectiveContentTest, OutOfRangeChancesAndSizesAreRefused) {
    struct Case {
        const char* field;
        nlohmann::json value;
        const char* path;
    };
    for (const Case& c : {Case{"probability", 120, "heal.probability"}, Case{"radius", 0, "heal.radius"},
                          Case{"activationTime", -1, "heal.activationTime"}}) {
        nlohmann::json circles = nlohmann::json::parse(Shipped(ObjectiveLoader::kFile));
        circles["heal"][c.field] = c.value;
        const ObjectivesLoadResult result = ObjectiveLoader::Load(circles.dump());
        ASSERT_TRUE(result.error) << c.field;
        EXPECT_EQ(result.error->path, c.path);
    }
    nlohmann::json circles = nlohmann::json::parse(Shipped(ObjectiveLoader::kFile));
    circles["money"]["healAmount"] = 5;
    EXPECT_EQ(ObjectiveLoader::Load(circles.dump()).error->path, "money.healAmount")
        << "a money circle heals nothing";
}

} // namespace
