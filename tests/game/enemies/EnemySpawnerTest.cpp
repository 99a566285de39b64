/*
 * Runs an EnemySpawner through its levels and checks the clock, forced waves, top-ups, bosses,
 * kills and the stored unlock. MakeLevel describes a schedule, MakeSpawner builds the spawner with
 * the random spread of its buffers removed and hooks a KillLog to its events, and Step or Run
 * moves time on. Results come from the spawner's live list, the log, the reported events and the
 * store. Tests set further spawner fields after MakeSpawner but before the first tick. Loops that
 * build several spawners destroy each one and tick before making the next.
 */
#include "EnemyTestKit.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Text.h"
#include "game/enemies/EnemySpawner.h"
#include "game/player/DirectionArrow.h"

#include <algorithm>

using enemytest::EnemyScene;
using enemytest::kFrame;
using game::Enemy;
using game::EnemySpawner;
using game::EnemyType;
using game::EnemyWave;
using game::Level;
using game::LevelTimeSlot;

namespace {

engine::Template Zombie(const char* name, EnemyType type = EnemyType::normal, float difficulty = 1.0f) {
    // type and difficulty are captured by value because the template keeps this function and runs
    // it after Zombie has returned.
    return engine::Template(name, [type, difficulty](engine::GameObject& root) {
        root.SetTag(game::GameTags::Enemy);
        root.SetLayer(enemytest::kEnemyLayer);
        root.AddComponent<engine::Rigidbody2D>();
        root.AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
        auto* enemy = root.AddComponent<Enemy>();
        enemy->Type = type;
        enemy->difficulty = difficulty;
        // Standing still keeps each enemy where it was spawned, so its position can be measured
        // later.
        enemy->movementSpeed = 0.0f;
    });
}

// Every slot tops up from walkers of difficulty 1; the curve holds `target` all level long.
Level MakeLevel(int slots, float target, int id = 0) {
    // The curve is 1 throughout, so the target strength is simply the modifier. A target of 0 asks
    // for no top-ups and leaves a test with its forced waves alone.
    Level level;
    level.Id = id;
    level.Difficulty = engine::AnimationCurve::Constant(1.0f);
    level.DifficultyModifier = target;
    level.LevelTimeSlots.resize(static_cast<std::size_t>(slots));
    for (LevelTimeSlot& slot : level.LevelTimeSlots)
        slot.EnemyWaves = {EnemyWave{Zombie("Walker"), 1.0f}};
    return level;
}

// Writes kills and boss arrivals into one list, so that comparing it with an expected list checks
// their order too. Wins are counted apart.
struct KillLog : engine::Component {
    std::vector<std::string> seen;
    int winEvents = 0;
    void OnKilled(Enemy& e) { seen.push_back("killed " + e.gameObject()->name()); }
    void OnMiniBoss(Enemy& e) { seen.push_back("mini-boss " + std::to_string(e.BossId)); }
    void OnEndBoss(Enemy& e) { seen.push_back("end boss " + e.gameObject()->name()); }
    void OnWin() { ++winEvents; }
};

class EnemySpawnerTest : public EnemyScene {
protected:
    EnemySpawnerTest() { engine::Random::InitState(11); }

    // Each call replaces spawner and log, so the helpers below speak of the latest spawner only.
    EnemySpawner* MakeSpawner(Level level) {
        engine::BuildScope scope(world);
        spawner = Make<EnemySpawner>("EnemySpawner");
        spawner->Levels = {std::move(level)};
        // Equal minimum and maximum leave nothing to chance: top-ups come one second apart, and
        // the margin is a fifth of the target, such as 2 for a target of 10.
        spawner->minWaveTimeBuffer = spawner->maxWaveTimeBuffer = 1.0f;
        spawner->minDifficultyBufferMultiplier = spawner->maxDifficultyBufferMultiplier = 0.2f;
        log = Make<KillLog>("KillLog");
        spawner->EnemyKilled.Add(log, &KillLog::OnKilled);
        spawner->MiniBossSpawned.Add(log, &KillLog::OnMiniBoss);
        spawner->EndBossSpawned.Add(log, &KillLog::OnEndBoss);
        spawner->EndBossKilled.Add(log, &KillLog::OnWin);
        return spawner;
    }

    int Count(const char* name) const {
        const auto& live = spawner->SpawnedEnemies();
        return static_cast<int>(std::count_if(live.begin(), live.end(), [name](const auto& e) {
            // An entry is tested before its name is read, because a Ref to a destroyed enemy is
            // empty.
            return e && e->gameObject()->name() == name;
        }));
    }
    bool HasEvent(const std::string& event) const {
        // Kept in a local so that begin and end belong to the same list.
        const auto all = Events();
        return std::find(all.begin(), all.end(), event) != all.end();
    }
    // The earliest entry in the live list with this name, or null if there is none. Callers use
    // the result at once, so the enemy must have been spawned and still be alive.
    Enemy* First(const char* name) const {
        for (const auto& e : spawner->SpawnedEnemies())
            if (e && e->gameObject()->name() == name) return e.Get();
        return nullptr;
    }

    // One frame holding exactly one physics step.
    void Step() { world.Tick(engine::World::fixedDeltaTime); }

    EnemySpawner* spawner = nullptr;
    KillLog* log = nullptr;
};

} // namespace

TEST_F(EnemySpawnerTest, ChaptersBeginEveryWaveDurationFromTheFirstStep) {
    MakeSpawner(MakeLevel(6, 0.0f));
    const float starts[] = {0.0f, 60.0f, 120.0f, 180.0f, 240.0f, 300.0f};
    for (int chapter = 0; chapter < 6; ++chapter) {
        const std::string event = "StartLevelChapter_" + std::to_string(chapter);
        // Lengths are taken from the spawner's own timer, so rounding does not add up over the
        // chapters. Each run stops 0.1 s before a chapter is due, and the next 0.2 s carries the
        // clock across its start.
        Run(starts[chapter] - spawner->Timer() - 0.1f);
        EXPECT_FALSE(HasEvent(event)) << chapter;
        Run(0.2f);
        EXPECT_TRUE(HasEvent(event)) << chapter;
        EXPECT_EQ(spawner->CurrentLevelTimeSlotIndex(), chapter);
    }
    // Two more slot lengths go by; a clock that kept running would have reached a seventh chapter.
    Run(120.0f);
    EXPECT_EQ(spawner->CurrentLevelTimeSlotIndex(), 5) << "the clock stops at the last slot";
    EXPECT_FALSE(HasEvent("StartLevelChapter_6"));
}

// Fractions round up, so 2.5 gives 3 and 0.2 gives 1, while 0 and -1 give none. The wave's own
// name and a target of 0 keep top-up walkers out of the count.
TEST_F(EnemySpawnerTest, WavesSpawnTheirCountRoundedUp) {
    struct Case {
        float count;
        int spawned;
    };
    for (const Case c : {Case{2.5f, 3}, Case{1.0f, 1}, Case{0.2f, 1}, Case{0.0f, 0}, Case{-1.0f, 0}}) {
        Level level = MakeLevel(2, 0.0f);
        level.LevelTimeSlots[0].EnemyWaveForced = {EnemyWave{Zombie("Counted"), c.count}};
        MakeSpawner(std::move(level));
        Step();
        EXPECT_EQ(Count("Counted"), c.spawned) << c.count;
        // Clears the field for the next case: the enemies die while their spawner still exists,
        // then the spawner goes, and a tick passes before another is built.
        spawner->KillAllEnemies();
        engine::Destroy(spawner->gameObject());
        world.Tick(kFrame);
    }
}

TEST_F(EnemySpawnerTest, ForcedWavesComeInListOrderBeforeTheChapterIsReported) {
    Level level = MakeLevel(3, 0.0f);
    level.LevelTimeSlots[1].EnemyWaveForced = {EnemyWave{Zombie("Boss A", EnemyType::miniBoss), 1.0f},
                                               EnemyWave{Zombie("Boss B", EnemyType::miniBoss), 1.0f}};
    MakeSpawner(std::move(level));
    // Slot 1 begins at 60 s; the extra 0.1 s makes sure its first step has been taken.
    Run(60.1f);
    const auto events = Events();
    const auto chapter = std::find(events.begin(), events.end(), "StartLevelChapter_1");
    ASSERT_NE(chapter, events.end());
    // Looks at the two events right before the chapter report, so both bosses must be announced
    // first and in list order. Boss ids count up from 1.
    EXPECT_EQ(*(chapter - 2), "MiniBossSpawned:BossId_1");
    EXPECT_EQ(*(chapter - 1), "MiniBossSpawned:BossId_2");
    EXPECT_EQ(First("Boss A")->BossId, 1);
    EXPECT_EQ(First("Boss B")->BossId, 2);
}

// Target 10, top-ups 2 above the live strength, one second apart: 1, 4, 7, 10, then the buffer
// keeps it there until deaths make room.
TEST_F(EnemySpawnerTest, TopUpsFollowTheTargetInChunksAndResumeAfterKills) {
    MakeSpawner(MakeLevel(3, 10.0f));
    struct Reading {
        float at;
        float strength;
    };
    for (const Reading r :
         {Reading{0.5f, 1}, Reading{1.5f, 4}, Reading{2.5f, 7}, Reading{3.5f, 10}, Reading{8.0f, 10}}) {
        Run(r.at - spawner->Timer());
        // Exact comparison is fine here, as the strength is a sum of ones. For the same reason it
        // equals the number of live enemies.
        EXPECT_EQ(spawner->CurrentActualDifficulty(), r.strength) << r.at;
        EXPECT_EQ(static_cast<int>(spawner->SpawnedEnemies().size()), static_cast<int>(r.strength));
    }
    for (int i = 0; i < 3; ++i)
        spawner->SpawnedEnemies().front()->Kill();
    EXPECT_EQ(spawner->CurrentActualDifficulty(), 7.0f);
    // A tenth of a second is enough, because the one-second wait since the last top-up ran out
    // long ago.
    Run(0.1f);
    EXPECT_EQ(spawner->CurrentActualDifficulty(), 10.0f);
    EXPECT_EQ(spawner->Kills(), 3);
}

// The clock stops at the last slot, but the horde is still kept up until the end boss dies.
TEST_F(EnemySpawnerTest, TopUpsGoOnOnceTheClockHasStopped) {
    Level level = MakeLevel(2, 10.0f);
    // Two slots of 2 s put the last slot, and so the end of the clock, at 2 s.
    level.WaveDuration = 2.0f;
    MakeSpawner(std::move(level));
    Run(10.0f);
    EXPECT_EQ(spawner->Timer(), 2.0f);
    EXPECT_EQ(spawner->CurrentActualDifficulty(), 10.0f);
    for (int i = 0; i < 6; ++i)
        spawner->SpawnedEnemies().front()->Kill();
    // Six deaths leave a strength of 4. Two top-ups, to 7 and then to 10, are needed, and at one
    // second apart they fit into three seconds.
    Run(3.0f);
    EXPECT_EQ(spawner->CurrentActualDifficulty(), 10.0f);
}

TEST_F(EnemySpawnerTest, EnemiesComeFromTheirSpawnDistanceAroundTheCar) {
    player->transform().SetPosition({30.0f, -40.0f, 0.0f});
    for (float randomization : {0.0f, 4.0f}) {
        // A target of 50 gives a margin of 10, so a few top-ups bring a good crowd to measure.
        EnemySpawner* made = MakeSpawner(MakeLevel(2, 50.0f));
        made->spawnPointRandomization = randomization;
        Run(3.0f);
        // Without this the loop below could pass with hardly an enemy in it.
        ASSERT_GT(made->SpawnedEnemies().size(), 10u);
        for (const auto& enemy : made->SpawnedEnemies()) {
            const engine::Vector3 from = player->transform().position();
            const float d = engine::Vector3::Distance(enemy->transform().position(), from);
            // The shift runs along the line from the world origin, so it changes the distance by
            // at most its own length.
            EXPECT_GE(d, 100.0f - randomization - 1e-2f);
            EXPECT_LE(d, 100.0f + randomization + 1e-2f);
        }
        made->KillAllEnemies();
        engine::Destroy(made->gameObject());
        world.Tick(kFrame);
    }
}

TEST_F(EnemySpawnerTest, BossesAreAnnouncedWithWarningsAndArrows) {
    // Builds a stand-alone warning that rests in Idle, the first state. Its Warning state has no
    // transition out, so once entered it can still be seen a long time later.
    auto warning = [this](const char* name) {
        engine::GameObject* object = world.CreateGameObject(name);
        object->AddComponent<engine::AudioSource>()->SetClip({"warning", 2.0f});
        auto* animator = object->AddComponent<engine::Animator>();
        engine::AnimatorController controller;
        engine::AnimatorLayer& layer = controller.layers.emplace_back();
        layer.states.resize(2);
        layer.states[0].name = "Idle";
        layer.states[1].name = "Warning";
        animator->SetController(std::make_shared<const engine::AnimatorController>(controller));
        return object;
    };
    Level level = MakeLevel(2, 0.0f, 3);
    level.LevelTimeSlots[0].EnemyWaveForced = {EnemyWave{Zombie("Butcher", EnemyType::miniBoss), 1.0f}};
    level.LevelTimeSlots[1].EnemyWaveForced = {EnemyWave{Zombie("King", EnemyType::endBoss), 1.0f}};
    MakeSpawner(std::move(level));
    spawner->bossSpawnWarning = warning("BossWarning");
    spawner->endBossSpawnWarning = warning("EndBossWarning");
    spawner->directionArrow = engine::Template(
        "Arrow", [](engine::GameObject& root) { root.AddComponent<game::DirectionArrow>(); });

    // The first step releases slot 0's forced wave, the mini-boss. The two-second clip is
    // therefore still playing when it is checked, and the end boss's warning must be silent.
    Step();
    EXPECT_EQ(log->seen, (std::vector<std::string>{"mini-boss 1"}));
    EXPECT_TRUE(HasEvent("MiniBossSpawned:BossId_1"));
    EXPECT_TRUE(world.Find("BossWarning")->GetComponent<engine::AudioSource>()->isPlaying());
    EXPECT_TRUE(world.Find("BossWarning")->GetComponent<engine::Animator>()->IsInState("Warning"));
    EXPECT_FALSE(world.Find("EndBossWarning")->GetComponent<engine::AudioSource>()->isPlaying());
    EXPECT_EQ(world.FindObjectOfType<game::DirectionArrow>()->Target(), &First("Butcher")->transform());

    // Together with the step above this passes 60 s, where slot 1 brings the end boss. The first
    // arrow remains, which makes two.
    Run(60.0f);
    EXPECT_EQ(log->seen, (std::vector<std::string>{"mini-boss 1", "end boss King"}));
    EXPECT_TRUE(HasEvent("EndBossSpawned"));
    EXPECT_TRUE(world.Find("EndBossWarning")->GetComponent<engine::Animator>()->IsInState("Warning"));
    EXPECT_EQ(world.FindObjectsOfType<game::DirectionArrow>().size(), 2u);
}

TEST_F(EnemySpawnerTest, BossDeathsAreReportedAndTheEndBossWins) {
    Level level = MakeLevel(2, 0.0f, 3);
    level.LevelTimeSlots[0].EnemyWaveForced = {EnemyWave{Zombie("Butcher", EnemyType::miniBoss), 1.0f},
                                               EnemyWave{Zombie("King", EnemyType::endBoss), 1.0f}};
    MakeSpawner(std::move(level));
    engine::GameObject* counterObject = engine::DefaultControls::CreateCanvas("InGame");
    spawner->KillCounter = engine::DefaultControls::CreateText("Kills", &counterObject->transform(), "");
    Step();
    // Drops the lines about the bosses' arrival, so that the comparison below sees the kills
    // alone.
    log->seen.clear();

    First("Butcher")->Kill();
    EXPECT_TRUE(HasEvent("MiniBossKilled:BossId_1"));
    EXPECT_EQ(log->winEvents, 0);
    First("King")->Kill();
    EXPECT_TRUE(HasEvent("EndBossKilled"));
    EXPECT_EQ(log->winEvents, 1);
    // Winning level 3 unlocks the one after it, so 4 is stored.
    EXPECT_EQ(store->GetInt("MaxLevelUnlocked", 0), 4);
    EXPECT_EQ(log->seen, (std::vector<std::string>{"killed Butcher", "killed King"}));
    // The counter is padded with zeros to five digits, and bosses count as kills like the rest.
    EXPECT_EQ(spawner->KillCounter->text, "00002");
}

// Beating level 3 offers 4, and the larger of that and the stored value must remain: 2 becomes 4,
// while 5 stays 5.
TEST_F(EnemySpawnerTest, WinningNeverLowersTheUnlockedLevel) {
    struct Case {
        int stored; // -1: nothing stored yet
        int after;
    };
    for (const Case c : {Case{-1, 4}, Case{2, 4}, Case{4, 4}, Case{5, 5}, Case{9, 9}}) {
        // Starts each case from an empty store. For -1 the key is left absent, as on a first win.
        store->DeleteAll();
        if (c.stored >= 0) store->SetInt("MaxLevelUnlocked", c.stored);
        Level level = MakeLevel(1, 0.0f, 3);
        level.LevelTimeSlots[0].EnemyWaveForced = {EnemyWave{Zombie("King", EnemyType::endBoss), 1.0f}};
        MakeSpawner(std::move(level));
        Step();
        First("King")->Kill();
        EXPECT_EQ(store->GetInt("MaxLevelUnlocked", 0), c.after) << c.stored;
        engine::Destroy(spawner->gameObject());
        world.Tick(kFrame);
    }
}

TEST_F(EnemySpawnerTest, KillAllTakesEveryoneBossesIncluded) {
    Level level = MakeLevel(2, 30.0f);
    level.LevelTimeSlots[0].EnemyWaveForced = {EnemyWave{Zombie("King", EnemyType::endBoss), 1.0f}};
    MakeSpawner(std::move(level));
    Run(2.5f);
    // Taken before the killing, since the live list is empty afterwards and the kill count and log
    // are measured against this number.
    const int live = static_cast<int>(spawner->SpawnedEnemies().size());
    ASSERT_GT(live, 5);
    log->seen.clear();
    spawner->KillAllEnemies();
    EXPECT_TRUE(spawner->SpawnedEnemies().empty());
    EXPECT_EQ(spawner->Kills(), live);
    EXPECT_EQ(spawner->CurrentActualDifficulty(), 0.0f);
    // One line for each enemy: deaths through KillAllEnemies are reported one by one, just like
    // single kills.
    EXPECT_EQ(static_cast<int>(log->seen.size()), live);
    EXPECT_EQ(log->winEvents, 1) << "the end boss dies too, and that wins";
}

TEST_F(EnemySpawnerTest, NothingRunsWhilePaused) {
    // A target of 20 is still out of reach after one second, so the spawner has more to add once
    // play resumes.
    MakeSpawner(MakeLevel(3, 20.0f));
    Run(1.0f);
    const float clock = spawner->Timer();
    const std::size_t live = spawner->SpawnedEnemies().size();
    states->SetState(game::GameState::Paused);
    Run(5.0f);
    // The clock must not move at all, hence the exact comparison over five paused seconds.
    EXPECT_EQ(spawner->Timer(), clock);
    EXPECT_EQ(spawner->SpawnedEnemies().size(), live);
    states->SetState(game::GameState::Gameplay);
    Run(2.0f);
    // Two seconds of play should add about two to the clock; the missing 0.1 allows for frame
    // rounding.
    EXPECT_GT(spawner->Timer(), clock + 1.9f);
    EXPECT_GT(spawner->SpawnedEnemies().size(), live);
}

// A level of one slot has no length: it is at its end (and "Survive!") from the start.
TEST_F(EnemySpawnerTest, OneSlotLevelStandsAtItsEnd) {
    Level level = MakeLevel(1, 5.0f);
    // The curve climbs from 0 to 1, so it tells the two ends apart: read at the start the target
    // would be 0, and read at the end it is 1 * 5 = 5.
    level.Difficulty = engine::AnimationCurve::Linear({{0.0f, 0.0f}, {1.0f, 1.0f}});
    MakeSpawner(std::move(level));
    engine::GameObject* canvas = engine::DefaultControls::CreateCanvas("InGame");
    spawner->timerDisplay = engine::DefaultControls::CreateText("Timer", &canvas->transform(), "");
    Run(4.0f);
    EXPECT_EQ(spawner->Timer(), 0.0f);
    EXPECT_EQ(spawner->timerDisplay->text, "Survive!");
    EXPECT_EQ(spawner->TargetDifficulty(), 5.0f);
    // At least, not exactly: a top-up adds whole walkers and may go past the target.
    EXPECT_GE(spawner->CurrentActualDifficulty(), 5.0f);
}

// Content refuses these; should one slip through, the spawner says so and carries on.
TEST_F(EnemySpawnerTest, BrokenScheduleIsReportedNotHung) {
    struct Case {
        const char* name;
        std::vector<EnemyWave> waves;
        const char* line;
    };
    const Case cases[] = {
        {"no waves", {}, "EnemySpawner: the current time slot has no waves to top up from"},
        {"weightless wave",
         {EnemyWave{Zombie("Ghost", EnemyType::normal, 0.0f), 1.0f}},
         "EnemySpawner: a top-up wave added no difficulty"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a line logged by the first cannot satisfy the second.
        engine::LogCapture lines;
        // The target must be above 0, or no top-up would be wanted and the broken waves would
        // never be tried.
        Level level = MakeLevel(2, 10.0f);
        level.LevelTimeSlots[0].EnemyWaves = c.waves;
        MakeSpawner(std::move(level));
        Run(0.5f);
        EXPECT_TRUE(lines.Contains(engine::LogLevel::Error, c.line)) << c.name;
        engine::Destroy(spawner->gameObject());
        world.Tick(kFrame);
    }
}
