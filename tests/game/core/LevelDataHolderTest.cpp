/*
 * Checks the holder of the chosen level: it keeps level, stage and vehicle, counts attempts in the
 * save, scales the difficulty by a remote value and stays the single instance across scene loads.
 * The tests plant saved counts or remote values first, because SetLevelData is the call that takes
 * them in, and then read the results back from the holder and the store.
 */
#include "game/core/LevelDataHolder.h"

#include "engine/core/Log.h"
#include "game/services/AnalyticsFixture.h"

#include <optional>
#include <string>

using game::LevelDataHolder;

namespace {

class LevelDataHolderTest : public AnalyticsFixture {
protected:
    LevelDataHolder* holder = Create<LevelDataHolder>("LevelData");
};

TEST_F(LevelDataHolderTest, KeepsTheChosenLevel) {
    holder->SetLevelData(3, 2, 5);
    EXPECT_EQ(holder->LevelIndex(), 3);
    EXPECT_EQ(holder->StageIndex(), 2);
    EXPECT_EQ(holder->VehicleId(), 5);
}

TEST_F(LevelDataHolderTest, CountsAttemptsPerLevelAndStage) {
    struct Start {
        int level, stage, attempt;
    };
    // Level 0 with stage 2 and level 1 with stage 1 each begin at 1, since the count belongs to
    // the pair; the last row returns to 0/1 and goes on to 3.
    const Start starts[] = {{0, 1, 1}, {0, 1, 2}, {0, 2, 1}, {1, 1, 1}, {0, 1, 3}};
    for (const Start& s : starts) {
        holder->SetLevelData(s.level, s.stage, 1);
        EXPECT_EQ(holder->LevelAttempt(), s.attempt) << s.level << "/" << s.stage;
    }
    EXPECT_EQ(store->GetInt("LevelAttempt_0_1"), 3);
    EXPECT_EQ(store->GetInt("LevelAttempt_0_2"), 1);
    EXPECT_EQ(store->GetInt("LevelAttempt_1_1"), 1);
}

TEST_F(LevelDataHolderTest, AttemptsContinueFromTheSave) {
    // The key holds the level, then the stage. The saved 41 becomes 42 with this start and is
    // written back at once.
    store->SetInt("LevelAttempt_4_0", 41);
    holder->SetLevelData(4, 0, 1);
    EXPECT_EQ(holder->LevelAttempt(), 42);
    EXPECT_EQ(store->GetInt("LevelAttempt_4_0"), 42);
}

struct DifficultyCase {
    // Without a value the remote config has no such key, and the default applies without a
    // warning.
    std::optional<std::string> remote;
    int level;
    int stage;
    float multiplier;
    bool warns;
};

// The rows follow 1 + 0.2 × level × remote, with remote taken as 1 when it is absent or refused:
// level 3 with "2" gives 1 + 0.2 × 3 × 2 = 2.2. Values from 0 to 10 are accepted, also with spaces
// around them or an exponent. 10.01, -0.001, a decimal comma, trailing letters and NaN bring a
// warning and the fallback. The stage plays no part: stages 1 and 7 give the same result.
const DifficultyCase difficultyCases[] = {
    {std::nullopt, 0, 1, 1.0f, false}, {std::nullopt, 1, 1, 1.2f, false}, {std::nullopt, 4, 3, 1.8f, false},
    {"0.5", 2, 1, 1.2f, false},        {"0.5", 2, 7, 1.2f, false},        {"2", 3, 1, 2.2f, false},
    {" 0.25 ", 4, 1, 1.2f, false},     {"5e-1", 2, 1, 1.2f, false},       {"0", 9, 1, 1.0f, false},
    {"abc", 2, 1, 1.4f, true},         {"0,5", 2, 1, 1.4f, true},         {"", 1, 1, 1.2f, true},
    {"0.5x", 2, 1, 1.4f, true},        {"NaN", 2, 1, 1.4f, true},         {"-5", 10, 1, 3.0f, true},
    {"1e38", 2, 1, 1.4f, true},        {"10", 1, 1, 3.0f, false},         {"10.01", 1, 1, 1.2f, true},
    {"-0.001", 1, 1, 1.2f, true},
};

TEST_F(LevelDataHolderTest, DifficultyGrowsWithTheLevelScaledByTheRemoteValue) {
    for (const DifficultyCase& c : difficultyCases) {
        SCOPED_TRACE("remote " + c.remote.value_or("(none)") + ", level " + std::to_string(c.level));
        // Cleared so that a row without a remote value does not see the one from the row before.
        game.remoteConfig.clear();
        if (c.remote) game.remoteConfig["Difficulty_Feb24"] = *c.remote;
        // Made anew for each row and before SetLevelData, so the count covers this row's warnings
        // alone.
        engine::LogCapture log;

        holder->SetLevelData(c.level, c.stage, 1);

        EXPECT_FLOAT_EQ(holder->LevelDifficultyMultiplier(), c.multiplier);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warns ? 1u : 0u);
        if (c.warns) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "LevelDataHolder: "));
        }
    }
}

TEST_F(LevelDataHolderTest, DifficultyWithoutAnalyticsServiceUsesTheDefault) {
    gameService.reset();
    holder->SetLevelData(1, 1, 1);
    EXPECT_FLOAT_EQ(holder->LevelDifficultyMultiplier(), 1.2f);
}

TEST_F(LevelDataHolderTest, SurvivesSceneLoadsAndALaterDuplicateRemovesOnlyItself) {
    holder->SetLevelData(2, 1, 3);
    world.Scenes().LoadScene("InGame");
    ASSERT_EQ(LevelDataHolder::Instance(), holder);

    LevelDataHolder* duplicate = Create<LevelDataHolder>("LevelData");
    // The Ref turns false if its object is destroyed, so after the tick it can show that the
    // duplicate component went while the object carrying it stayed.
    engine::Ref<engine::GameObject> duplicateObject = duplicate->gameObject();
    world.Tick(0.02f);

    EXPECT_EQ(LevelDataHolder::Instance(), holder);
    ASSERT_TRUE(duplicateObject);
    EXPECT_EQ(duplicateObject->GetComponent<LevelDataHolder>(), nullptr);
    EXPECT_EQ(holder->LevelIndex(), 2);
    EXPECT_EQ(holder->VehicleId(), 3);

    // A further load shows that removing the duplicate cost the first holder neither its place as
    // the instance nor its life across scenes.
    world.Scenes().LoadScene("Garage");
    EXPECT_EQ(LevelDataHolder::Instance(), holder);
}

TEST_F(LevelDataHolderTest, InstanceClearsWhenDestroyed) {
    engine::Destroy(holder->gameObject());
    world.Tick(0.02f);
    EXPECT_EQ(LevelDataHolder::Instance(), nullptr);
}

} // namespace
