/*
 * Checks how ground tiles are laid around a car as it drives, how they are turned, and when repair
 * circles appear on them. A test first changes the tile data, the stored tutorial step or the
 * level if it needs to, then calls Start, which builds the car and the generator and runs the
 * first frame. After that DriveTo moves the car and ticks once, and the results are read from the
 * generator's tile map or by searching the world for objectives.
 */
#include "game/world/LevelGenerator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/store/PreferenceStore.h"
#include "game/core/LevelDataHolder.h"
#include "game/pickups/HealObjective.h"
#include "game/player/Player.h"
#include "game/world/LevelTile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

using namespace game;
using engine::Vector2;
using engine::Vector3;

namespace {

// The root is laid down by -90 degrees about x, which points its own y along -z, the up of the
// ground. The turns flag decides whether the generator may add a random turn to that.
engine::Template TileTemplate(const char* name, bool turns) {
    return engine::Template(name, [turns](engine::GameObject& root) {
        root.transform().SetLocalRotation(engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f));
        root.AddComponent<LevelTile>()->AllowRandomRotation = turns;
    });
}

struct LevelGeneratorTest : ::testing::Test {
    // Declared before the world so that it is destroyed after it.
    std::unique_ptr<engine::PreferenceStore> store = engine::PreferenceStore::InMemory();
    engine::World world;
    LevelGeneratonData tiles;
    Player* car = nullptr;
    LevelGenerator* generator = nullptr;

    LevelGeneratorTest() {
        // A fixed seed repeats the same tiles and turns in each run, which the check for more than
        // one direction relies on.
        engine::Random::InitState(11);
        tiles.StartTilePrefab = TileTemplate("Start", true);
        tiles.TilePrefabs = {TileTemplate("Plain", true), TileTemplate("Road", true)};
    }
    // Comes before Start, so that the holder already exists in the generator's first frame.
    void OnLevel(int level) {
        engine::World::Current()
            .CreateGameObject("LevelData")
            ->AddComponent<LevelDataHolder>()
            ->SetLevelData(level, 1, 1);
    }
    // The generator's fields are filled after AddComponent but before the Tick, because the first
    // tiles are laid during that tick. It holds the address of tiles, not a copy. The chance is a
    // percentage: 100 is used to get circles wherever they are allowed, 0 to get none.
    void Start(float healChance = 100.0f) {
        car = engine::World::Current().CreateGameObject("Car")->AddComponent<Player>();
        generator = engine::World::Current().CreateGameObject("Generator")->AddComponent<LevelGenerator>();
        generator->levelDatas = {&tiles};
        generator->healObjectivePrefab = {
            engine::Template("Repair", [](engine::GameObject& root) { root.AddComponent<HealObjective>(); }),
            healChance};
        engine::World::Current().Tick(0.02f);
    }
    // The tick is needed: the generator notices the new cell only when a frame runs.
    void DriveTo(Vector2 at) {
        car->transform().SetPosition({at.x, at.y, 0.0f});
        engine::World::Current().Tick(0.02f);
    }
    // A sorted set makes the comparison independent of the order in which the generator stores its
    // tiles.
    std::set<std::string> Keys() const {
        std::set<std::string> keys;
        for (const auto& [key, tile] : generator->SpawnedTiles())
            keys.insert(key);
        return keys;
    }
    static int Circles() {
        int n = 0;
        // The search can still return objects that are marked for destruction, so those are not
        // counted.
        for (Objective* o : engine::World::Current().FindObjectsOfType<Objective>())
            if (!o->gameObject()->IsDestroying()) ++n;
        return n;
    }
};

TEST_F(LevelGeneratorTest, StartsWithTheNineCellsAroundTheOrigin) {
    Start();
    const std::set<std::string> expected = {"-1|-1", "-1|0", "-1|1", "0|-1", "0|0",
                                            "0|1",   "1|-1", "1|0",  "1|1"};
    EXPECT_EQ(Keys(), expected);
    EXPECT_TRUE(generator->CurrentTile()->Visited());
    EXPECT_EQ(generator->CurrentTile(), generator->SpawnedTiles().at("0|0").Get());
    // A laid tile is not yet a visited one: only the cell the car stands in is marked.
    const LevelTile* corner = generator->SpawnedTiles().at("-1|1").Get();
    EXPECT_FALSE(corner->Visited());
    // Keys read x|y and a cell is 100 units wide, so -1|1 is centred on (-100, 100).
    EXPECT_NEAR(Vector3::Distance(corner->transform().position(), {-100, 100, 0}), 0.0f, 1e-4f);
}

TEST_F(LevelGeneratorTest, EnteringACellLaysTheRingAheadOnce) {
    Start();
    // 101 / 100 rounds to cell 1. The ring around 1|0 covers x from 0 to 2, of which six cells
    // exist already, so only the three at x = 2 are new: 9 + 3 = 12.
    DriveTo({101.0f, 0.0f});
    EXPECT_EQ(generator->CurrentTileVector(), (Vector2{1, 0}));
    std::set<std::string> keys = Keys();
    EXPECT_EQ(keys.size(), 12u);
    for (const char* added : {"2|-1", "2|0", "2|1"})
        EXPECT_TRUE(keys.contains(added)) << added;
    DriveTo({0.0f, 0.0f});
    EXPECT_EQ(Keys(), keys);
    DriveTo({101.0f, 0.0f});
    EXPECT_EQ(Keys(), keys) << "a visited cell lays nothing again";
}

// A car exactly on a border goes to the even cell: 0.5 gives 0, while 1.5 and 2.5 both give 2.
// Rounding halves away from zero would put 50 in cell 1 and 250 in cell 3. The y of each case is
// the negated x, so both axes and both signs are covered.
TEST_F(LevelGeneratorTest, CellsRoundHalvesToEven) {
    struct Case {
        float x;
        float cell;
    };
    for (const Case c : {Case{50, 0}, Case{150, 2}, Case{250, 2}, Case{-150, -2}, Case{149, 1}, Case{-50, 0}})
        EXPECT_EQ(LevelGenerator::CellOf({c.x, -c.x}), (Vector2{c.cell, -c.cell})) << c.x;
    EXPECT_EQ(LevelGenerator::CellKey(-1, 2), "-1|2");
}

TEST_F(LevelGeneratorTest, TemplatesThatForbidTurningKeepTheirRotation) {
    tiles.StartTilePrefab = TileTemplate("Fixed", false);
    tiles.TilePrefabs = {TileTemplate("Fixed", false)};
    Start();
    // 120 and 220 fall in cells 0|1 and 0|2, so tiles laid on the way are checked as well as the
    // first nine.
    DriveTo({0.0f, 120.0f});
    DriveTo({0.0f, 220.0f});
    const engine::Quaternion own = engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f);
    for (const auto& [key, tile] : generator->SpawnedTiles())
        EXPECT_NEAR(engine::Quaternion::Angle(tile->transform().rotation(), own), 0.0f, 0.01f) << key;
}

TEST_F(LevelGeneratorTest, TurningTemplatesLieInQuarterTurnsOnTheGround) {
    Start();
    // Five cells entered in a row add three tiles each, which gives 24 tiles to look at.
    for (int x = 1; x < 6; ++x)
        DriveTo({100.0f * static_cast<float>(x), 0.0f});
    std::set<int> turns;
    for (const auto& [key, tile] : generator->SpawnedTiles()) {
        // The tile's own y stays the ground's up; its x turns within the ground.
        EXPECT_NEAR(Vector3::Distance(tile->transform().up(), {0, 0, -1}), 0.0f, 1e-3f) << key;
        const Vector3 right = tile->transform().right();
        const float degrees = std::atan2(right.y, right.x) * engine::Mathf::Rad2Deg;
        const int quarter = static_cast<int>(std::lround(degrees / 90.0f));
        EXPECT_NEAR(degrees, 90.0f * static_cast<float>(quarter), 0.01f) << key;
        // atan2 can report a half turn as -180 or 180, quarters -2 and 2; adding 4 and taking the
        // remainder makes both 2, and turns -1 into 3.
        turns.insert((quarter + 4) % 4);
    }
    EXPECT_GT(turns.size(), 1u);
}

TEST_F(LevelGeneratorTest, RepairCirclesOnlyAfterTheRepairStepAndNeverOnTheTutorialLevel) {
    struct Case {
        const char* name;
        int level; // -1: no level data
        int tutorialHeal;
        bool circles;
    };
    for (const Case c : {Case{"tutorial level", 0, 1, false}, Case{"before the repair step", 1, 0, false},
                         Case{"repair step done", 1, 1, true}, Case{"no level data", -1, 1, false}}) {
        // Each case gets a fresh world, but the store lives through all of them, so the tutorial
        // step is written anew every time.
        engine::World round;
        tiles.StartTilePrefab = TileTemplate("Start", true);
        tiles.TilePrefabs = {TileTemplate("Plain", true)};
        store->SetInt(LevelGenerator::TutorialHealKey, c.tutorialHeal);
        if (c.level >= 0) OnLevel(c.level);
        Start(100.0f);
        DriveTo({100.0f, 0.0f});
        const int made = Circles();
        if (c.circles) {
            // Twelve tiles are laid by now, nine at the start and three on entering 1|0, and one
            // of them carries no circle even at a chance of 100.
            EXPECT_EQ(made, 11) << c.name;
            EXPECT_EQ(generator->ObjectivesSpawned(), 11) << c.name;
            for (Objective* o : round.FindObjectsOfType<Objective>()) {
                const Vector3 p = o->transform().position();
                const Vector2 cell = LevelGenerator::CellOf({p.x, p.y});
                // The distance from the centre of the circle's own cell, limited on each axis
                // separately, so the allowed area is a square.
                const Vector2 offset = Vector2{p.x, p.y} - cell * LevelGenerator::tileDistance;
                EXPECT_LE(std::max(std::fabs(offset.x), std::fabs(offset.y)),
                          LevelGenerator::objectiveRandomRange);
            }
        } else {
            EXPECT_EQ(made, 0) << c.name;
        }
    }
}

TEST_F(LevelGeneratorTest, ObjectivesOnRequestOfKnownKindsOnly) {
    // With a chance of 0 the tiles bring no circles of their own.
    Start(0.0f);
    Objective* made = generator->CreateObjective({30.0f, -40.0f}, Objective::ObjectiveType::heal);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<HealObjective*>(made), nullptr);
    EXPECT_NEAR(Vector3::Distance(made->transform().position(), {30, -40, 0}), 0.0f, 1e-4f);
    EXPECT_EQ(generator->CreateObjective({0, 0}, Objective::ObjectiveType::money), nullptr)
        << "no money template";
    // A kind the generator does not know gives null, just like a known kind without a template.
    EXPECT_EQ(generator->CreateObjective({0, 0}, static_cast<Objective::ObjectiveType>(7)), nullptr);
}

} // namespace
