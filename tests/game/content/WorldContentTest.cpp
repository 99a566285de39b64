/*
 * Checks the JSON shipped in the data folder from three sides: loaded tile sets and objectives
 * must instantiate into objects with the expected components, tiles must draw the same pixels with
 * and without extra ground under the road, and deliberately broken copies must be refused with a
 * path and a rule. The broken copies are edited in memory and handed to the loaders as text, so
 * the shipped files stay untouched. The drawing check builds each tile in a world of its own,
 * whose recorded triangles are filled into a pixel buffer. Tests that expect a tile set load to
 * succeed make sure the game's layers are defined first.
 */
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/PolygonRenderer.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TriangleFill.h"
#include "game/content/ContentLoader.h"
#include "game/content/ObjectiveLoader.h"
#include "game/content/TileSetLoader.h"
#include "game/core/GameLayers.h"
#include "game/pickups/HealObjective.h"
#include "game/pickups/MoneyObjective.h"
#include "game/world/LevelTile.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <vector>

using namespace game;

namespace {

// Does not report a file that can't be opened: the text then comes back empty, and the callers'
// JSON parse throws on it, which fails the test there.
std::string Shipped(const char* file) {
    std::ifstream in(std::string(SCRAPDRIVE_SOURCE_DIR "/data/") + file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ShippedWorldTest, EveryLevelLiesOnATileSetOfSixOrMoreTiles) {
    // A negative index means the name is not known yet. The check lets this test run alone as well
    // as after another one that has already defined the layers in the same process.
    if (engine::LayerMask::NameToLayer(GameLayers::EnemyName) < 0) GameLayers::Define();
    const ContentLoadResult result = ContentLoader::LoadFolder(SCRAPDRIVE_SOURCE_DIR "/data");
    // Has to be an ASSERT: it leaves the test before the content is dereferenced on the next line.
    ASSERT_FALSE(result.error) << result.error->Message();
    const TileSets& ground = *result.content->tileSets;
    EXPECT_GE(ground.sets.size(), 3u);
    ASSERT_EQ(ground.levels.size(), result.content->levels.size());
    // Collects addresses, so levels that share a tile set add only one entry.
    std::set<const TileSetLook*> looks;
    for (const auto& level : ground.levels) {
        looks.insert(level->set);
        EXPECT_GE(level->data.TilePrefabs.size(), 6u) << level->set->name;
        // A new world for each level, declared before anything is instantiated, so the tiles of
        // one level are gone before the next level's are built.
        engine::World world;
        engine::GameObject* start = level->data.StartTilePrefab.Instantiate();
        ASSERT_NE(start->GetComponent<LevelTile>(), nullptr);
        for (const engine::Template& tile : level->data.TilePrefabs)
            EXPECT_NE(tile.Instantiate()->GetComponent<LevelTile>(), nullptr) << tile.name();
        EXPECT_TRUE(level->data.TireDriftSmoke);
    }
    // Counts distinct sets over all levels: five levels on sets A, B, C, C, C give 3 and pass,
    // while A, B, B, B, B give 2 and fail.
    EXPECT_GE(looks.size(), 3u) << "the first three levels each have their own look";
    engine::World world;
    const ObjectiveLooks& circles = *result.content->objectives;
    EXPECT_NE(circles.healPrefab.prefab.Instantiate()->GetComponent<HealObjective>(), nullptr);
    EXPECT_NE(circles.moneyPrefab.prefab.Instantiate()->GetComponent<MoneyObjective>(), nullptr);
    EXPECT_GT(circles.healPrefab.probability, 0.0f);
}

// Pixels of one tile seen from straight above, filled the way the off-screen renderer fills them.
class TileLook {
public:
    // The camera stands 100 units from the origin, where Lay puts the tile. The render system gets
    // the address of the member screen_, so a TileLook has to stay where it was built.
    TileLook() {
        engine::GameObject* eye = world_.CreateGameObject("Main Camera");
        eye->SetTag(engine::Camera::kMainCameraTag);
        eye->transform().SetPosition({0.0f, 0.0f, -100.0f});
        eye->AddComponent<engine::Camera>();
        screen_.size = {kSide, kSide};
        world_.System<engine::RenderSystem>().SetRenderer(&screen_);
    }

    // As the level lays it: at its place, then a number of quarter turns about the ground's up.
    engine::GameObject* Lay(const engine::Template& tile, int turns) {
        engine::GameObject* laid = tile.InstantiateAt({0.0f, 0.0f, 0.0f});
        // Multiplying on the right applies the turn in the tile's own frame and keeps whatever
        // rotation the template gave it. With turns = 3 the angle is 270 degrees.
        laid->transform().SetLocalRotation(
            laid->transform().localRotation() *
            engine::Quaternion::AngleAxis(90.0f * static_cast<float>(turns), engine::Vector3::up()));
        return laid;
    }

    // Ticks the world once to have a frame recorded, then turns the recorded vertices and indices
    // into flat triangles and fills them. A second call ticks again, so it shows what was changed
    // in between.
    std::vector<std::uint32_t> Pixels() {
        world_.Tick(0.02f);
        std::vector<engine::FlatTriangle> triangles;
        // Three indices make one triangle. Testing i + 2 rather than subtracting from the unsigned
        // size keeps an empty list from wrapping round to a huge bound.
        for (std::size_t i = 0; i + 2 < screen_.indices.size(); i += 3) {
            auto at = [&](std::size_t k) {
                return screen_.vertices[static_cast<std::size_t>(screen_.indices[k])];
            };
            // A flat triangle has one colour, so the first corner's stands for the whole triangle.
            const engine::Color c = at(i).color;
            // Adding 0.5 rounds to the nearest step instead of cutting: 0.5 becomes 127.5 + 0.5 =
            // 128. Expects values from 0 to 1, as a larger one would spill into the neighbouring
            // channel.
            auto channel = [](float v) { return static_cast<std::uint32_t>(v * 255.0f + 0.5f); };
            // Packed as alpha, red, green, blue from the top byte down, so opaque red is
            // 0xFFFF0000.
            triangles.push_back({at(i).position, at(i + 1).position, at(i + 2).position,
                                 channel(c.a) << 24 | channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b)});
        }
        // Every pixel starts as kClear, so a gap between ground and road stays visible as a pixel
        // that differs from the filled picture.
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kSide * kSide), kClear);
        engine::TriangleFill::Fill({pixels.data(), kSide, kSide, kSide}, triangles);
        return pixels;
    }

private:
    static constexpr int kSide = 400;
    static constexpr std::uint32_t kClear = 0xFFFF00FFu; // a colour no tile uses
    engine::World world_;
    testing_render::RecordingRenderer screen_;
};

// The ground is left out where an opaque road covers it: the tile must look as it does with the
// ground filled to its edges (no seam along the road, nothing missing under a see-through road).
TEST(ShippedWorldTest, TilesLookTheSameWithTheGroundFilledUnderTheRoad) {
    struct Case {
        const char* name;
        std::function<void(nlohmann::json&)> edit;
    };
    // The first case leaves the file alone. The others end a palette colour in 80, an alpha of 128
    // out of 255, so that ground missing beneath it would show through.
    const std::vector<Case> cases = {
        {"shipped", [](nlohmann::json&) {}},
        {"see-through road",
         [](nlohmann::json& s) {
             // The reference matters: a copy of the set would leave the parsed document, and so
             // the test, unchanged.
             for (auto& set : s["tileSets"])
                 set["palette"]["road"] = "#3A3D4280";
         }},
        {"see-through kerb",
         [](nlohmann::json& s) {
             for (auto& set : s["tileSets"])
                 set["palette"]["kerb"] = "#A8A59C80";
         }},
    };
    if (engine::LayerMask::NameToLayer(GameLayers::EnemyName) < 0) GameLayers::Define();
    for (const Case& c : cases) {
        nlohmann::json json = nlohmann::json::parse(Shipped(TileSetLoader::kFile));
        c.edit(json);
        // The 5 is the number of levels the file has to cover, the same count the
        // LevelWithoutGround refusal names.
        const TileSetsLoadResult loaded = TileSetLoader::Load(json.dump(), 5);
        ASSERT_FALSE(loaded.error) << loaded.error->Message();
        for (const auto& level : loaded.tileSets->levels) {
            // Holds pointers into loaded, which outlives them. The start tile is kept apart from
            // the other prefabs, so it is added by hand.
            std::vector<const engine::Template*> tiles{&level->data.StartTilePrefab};
            for (const engine::Template& tile : level->data.TilePrefabs)
                tiles.push_back(&tile);
            for (const engine::Template* tile : tiles)
                for (int turns = 0; turns < 4; ++turns) {
                    // A new world for each turn, so no earlier tile is left in the picture.
                    TileLook look;
                    engine::GameObject* laid = look.Lay(*tile, turns);
                    // Must be taken before SetPoints below, since the same tile is then changed
                    // and drawn again for the comparison.
                    const std::vector<std::uint32_t> drawn = look.Pixels();
                    // The ground is the first shape of the tile's look.
                    auto* ground = laid->transform()
                                       .children()[0]
                                       ->gameObject()
                                       ->GetComponent<engine::PolygonRenderer>();
                    ASSERT_NE(ground, nullptr) << tile->name();
                    const float half = TileSetLoader::kTileHalf;
                    // A square around the tile's centre, its corners in order round the edge,
                    // replaces the cut-out ground shape.
                    ground->SetPoints({{-half, -half}, {half, -half}, {half, half}, {-half, half}});
                    EXPECT_EQ(drawn, look.Pixels()) << c.name << ": " << tile->name() << " turned " << turns;
                }
        }
    }
}

// One way to break the shipped tile sets and the error it must give. The path has to match
// exactly, the rule only in part, so its wording may change around the quoted words.
struct Refusal {
    // Also becomes the test's name suffix, so it must be unique and made of letters, digits and
    // underscores.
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
    // Stops here when the broken file loads after all, because the checks below dereference the
    // error.
    ASSERT_TRUE(result.error);
    EXPECT_FALSE(result.tileSets);
    EXPECT_EQ(result.error->path, GetParam().path);
    EXPECT_NE(result.error->rule.find(GetParam().rule), std::string::npos) << result.error->Message();
}

// Each row edits its own fresh copy, so rows can't affect one another. Indices count from 0:
// erase(4) drops the fifth level entry and leaves four where five are required.
INSTANTIATE_TEST_SUITE_P(
    Rules, TileSetRefusalTest,
    ::testing::Values(Refusal{"UnknownColour", [](auto& s) { s["tileSets"][0]["ground"] = "mud"; },
                              "tileSets[0].ground", "names no colour"},
                      Refusal{"NoTiles", [](auto& s) { s["tileSets"][1]["tiles"] = nlohmann::json::array(); },
                              "tileSets[1].tiles", "at least one tile"},
                      Refusal{"TwoFeaturesInOne",
                              [](auto& s) {
                                  // Adds a second key beside the one the shipped feature already
                                  // has. This relies on that first feature being something other
                                  // than a tree; otherwise the line would only replace its values.
                                  s["tileSets"][0]["tiles"][0]["features"][0]["tree"] = {0, 0, 2};
                              },
                              "tileSets[0].tiles[0].features[0]", "one feature"},
                      Refusal{"FeatureFarOffItsTile",
                              [](auto& s) {
                                  // Only the first number, 500, leaves the range, which is why the
                                  // expected path ends in rect[0].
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
    // The values lie just past or well past a limit: a radius of 0 is already refused, as are a
    // time of -1 and a probability of 120.
    for (const Case& c : {Case{"probability", 120, "heal.probability"}, Case{"radius", 0, "heal.radius"},
                          Case{"activationTime", -1, "heal.activationTime"}}) {
        // Parsed anew for each row, so the error found belongs to this row's field alone.
        nlohmann::json circles = nlohmann::json::parse(Shipped(ObjectiveLoader::kFile));
        circles["heal"][c.field] = c.value;
        const ObjectivesLoadResult result = ObjectiveLoader::Load(circles.dump());
        ASSERT_TRUE(result.error) << c.field;
        EXPECT_EQ(result.error->path, c.path);
    }
    // Here the value is harmless and the key itself is the error: healAmount has no place in the
    // money circle.
    nlohmann::json circles = nlohmann::json::parse(Shipped(ObjectiveLoader::kFile));
    circles["money"]["healAmount"] = 5;
    EXPECT_EQ(ObjectiveLoader::Load(circles.dump()).error->path, "money.healAmount")
        << "a money circle heals nothing";
}

} // namespace
