/*
 * Checks the shipped levels, enemy kinds, boss warnings and enemy clearer, first as data and then
 * as built objects. The data tests compare records of the shared content, which is loaded once for
 * the suite. The others instantiate templates in a World of their own, and those about timing step
 * it by sixtieths of a second to see what is showing or running at a given moment.
 */
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/UI.h"
#include "game/content/ContentLoader.h"
#include "game/core/GameLayers.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyClearer.h"
#include "game/enemies/EnemySpawner.h"
#include "game/enemies/ZombieRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace game;

namespace {

struct ShippedLevels : ::testing::Test {
    static void SetUpTestSuite() {
        ContentLoadResult result = ContentLoader::LoadFolder(SCRAPDRIVE_SOURCE_DIR "/data");
        ASSERT_FALSE(result.error) << result.error->Message();
        content = std::move(result.content);
    }
    // Finds the enemy record that a wave spawns, by the name of the wave's template. The result is
    // dereferenced at once, so a wave must name a kind that the enemy table holds.
    static const EnemyModel& Kind(const EnemyWave& wave) {
        return *content->enemies.Find(wave.EnemyType.name());
    }
    static inline std::unique_ptr<GameContent> content;
};

} // namespace

TEST_F(ShippedLevels, FiveLevelsOfMinuteSlotsEachEndingWithItsOwnBoss) {
    ASSERT_EQ(content->levels.size(), 5u);
    std::set<std::string> endBosses;
    // Carries the last level's peak into the next round. It starts at 0, so the first level only
    // has to be above that, and after the loop it holds the peak of the fifth level for the final
    // check.
    float previousPeak = 0.0f;
    for (const Level& level : content->levels) {
        SCOPED_TRACE(level.DisplayName);
        EXPECT_EQ(level.WaveDuration, 60.0f);
        EXPECT_GE(level.LevelTimeSlots.size(), 5u);
        EXPECT_LE(level.LevelTimeSlots.size(), 10u);
        // The peak is taken at the end of the difficulty curve and scaled by the level's modifier:
        // a curve ending at 2 with a modifier of 300 gives 600.
        const float peak = level.Difficulty.Evaluate(1.0f) * level.DifficultyModifier;
        EXPECT_GT(peak, previousPeak) << "each level is harder than the one before";
        previousPeak = peak;

        // Counted over the whole level, so a mini boss may come in any slot and one is enough.
        int miniBosses = 0;
        for (std::size_t i = 0; i < level.LevelTimeSlots.size(); ++i)
            for (const EnemyWave& wave : level.LevelTimeSlots[i].EnemyWaveForced) {
                if (Kind(wave).type == EnemyType::miniBoss) ++miniBosses;
                if (Kind(wave).type != EnemyType::endBoss) continue;
                // The index counts from 0, so in a level of eight slots only i = 7 passes.
                EXPECT_EQ(i + 1, level.LevelTimeSlots.size()) << "the end boss comes in the last slot";
                endBosses.insert(wave.EnemyType.name());
            }
        EXPECT_GE(miniBosses, 1);
    }
    // The set keeps a boss shared by two levels once, so the levels together must bring five
    // different names.
    EXPECT_EQ(endBosses.size(), 5u) << "an end boss of its own for every level";
    EXPECT_GT(previousPeak, 1000.0f) << "the last level keeps well over a thousand walkers' worth alive";
}

TEST_F(ShippedLevels, EnemyKindsTellApartByRole) {
    float fastest = 0.0f;
    bool brute = false;
    for (const auto& entry : content->enemies.Entries()) {
        const EnemyModel& kind = *entry.record;
        // Bosses only have their ring checked. They skip the rest of the loop, so the fastest kind
        // and the brute must both be found among normal enemies.
        if (kind.type != EnemyType::normal) {
            EXPECT_TRUE(kind.look.ring.has_value()) << entry.id << ": bosses wear a ring";
            continue;
        }
        // Dividing the movement value by mass times drag makes kinds of different weight
        // comparable: 60 on a mass of 2 with a drag of 3 counts as 10. The walker is measured the
        // same way below and must be beaten by more than half again.
        fastest =
            std::max(fastest, kind.Value(&Enemy::movementSpeed) / (kind.body.mass * kind.body.linearDrag));
        // Both conditions must hold for the same kind; a small enemy that resists pushes and a
        // large one that does not would leave this false.
        if (kind.Value(&Enemy::knockbackResistance) >= 0.5f && kind.body.radius >= 0.9f) brute = true;
    }
    EXPECT_TRUE(brute) << "a heavy brute that shrugs off pushes";
    const EnemyModel& walker = *content->enemies.Find("Walker");
    EXPECT_GT(fastest,
              1.5f * walker.Value(&Enemy::movementSpeed) / (walker.body.mass * walker.body.linearDrag));
}

// Every kind builds a whole zombie: tagged body on the enemy layer, circle, enemy values, and the
// model with its animator and look as the first child.
TEST_F(ShippedLevels, EveryEnemyTemplateBuildsAWholeZombie) {
    engine::World world;
    GameLayers::Define();
    // The enemy's id is also the name of its template, which is why the table's entries can be
    // looked up directly among the templates.
    for (const auto& entry : content->enemies.Entries()) {
        SCOPED_TRACE(entry.id);
        engine::GameObject* made = content->templates.Find(entry.id)->Instantiate();
        auto* enemy = made->GetComponent<Enemy>();
        ASSERT_NE(enemy, nullptr);
        EXPECT_TRUE(made->CompareTag(GameTags::Enemy));
        EXPECT_EQ(made->layer(), GameLayers::Enemy);
        EXPECT_EQ(enemy->Type, entry.record->type);
        EXPECT_EQ(enemy->MaxHealth(), entry.record->Value(&Enemy::maxHealth));
        EXPECT_EQ(enemy->CurrentState(), Enemy::State::moving);
        ASSERT_NE(made->GetComponent<engine::Rigidbody2D>(), nullptr);
        EXPECT_EQ(made->GetComponent<engine::Rigidbody2D>()->mass(), entry.record->body.mass);
        EXPECT_EQ(made->GetComponent<engine::CircleCollider2D>()->radius(), entry.record->body.radius);
        auto* animator = made->transform().GetChild(0)->gameObject()->GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_TRUE(animator->IsInState(Enemy::WalkState, 0));
        // Compared by address: attacks must aim at the enemy's own root transform, not at a copy
        // or a child.
        EXPECT_EQ(&enemy->IncomingAttackPoint(), &made->transform());
        // Checks both directions, so a ring on a normal enemy fails as well as a boss without one.
        EXPECT_EQ(
            made->transform().GetChild(0)->gameObject()->GetComponent<ZombieRenderer>()->ring.has_value(),
            IsBoss(entry.record->type));
        EXPECT_TRUE(enemy->explosionVFX);
    }
}

// The warnings wait unseen under the canvas until the spawner plays them, then flash in and out.
TEST_F(ShippedLevels, BossWarningsShowOnlyWhilePlaying) {
    engine::World world;
    engine::GameObject* canvas = engine::DefaultControls::CreateCanvas("InGame");
    for (const char* name : {"MiniBossWarning", "EndBossWarning"}) {
        SCOPED_TRACE(name);
        engine::GameObject* warning = content->templates.Find(name)->Instantiate(&canvas->transform());
        const std::string path = std::string("InGame/") + name;
        // One frame runs before the first look, so the hidden state is what the warning settles
        // into and not just how it was built.
        world.Tick(1.0f / 60.0f);
        EXPECT_FALSE(engine::UI::Describe(path)->visible);
        EXPECT_FALSE(warning->GetComponent<engine::AudioSource>()->clip().empty());
        // Starts the state from its beginning, as a normalized time of 0 does in an animator.
        warning->GetComponent<engine::Animator>()->Play(EnemySpawner::WarningState, -1, 0.0f);
        // 30 steps of 1/60 s are half a second, by which time the warning must be seen. The 180
        // steps after that bring it to 3.5 s, when it must be gone again.
        for (int i = 0; i < 30; ++i)
            world.Tick(1.0f / 60.0f);
        EXPECT_TRUE(engine::UI::Describe(path)->visible);
        for (int i = 0; i < 180; ++i)
            world.Tick(1.0f / 60.0f);
        EXPECT_FALSE(engine::UI::Describe(path)->visible);
    }
}

TEST_F(ShippedLevels, ClearerWaitsSwitchedOffForItsFlash) {
    engine::World world;
    engine::GameObject* made = content->templates.Find("EnemyClearer")->Instantiate();
    ASSERT_NE(made->GetComponent<EnemyClearer>(), nullptr);
    EXPECT_TRUE(made->GetComponent<engine::CircleCollider2D>()->isTrigger());
    // The clearer must be idle when built and start only when ClearEnemies is called.
    EXPECT_FALSE(made->GetComponent<EnemyClearer>()->IsClearing());
    made->GetComponent<EnemyClearer>()->ClearEnemies();
    // Six steps are 0.1 s, still inside the clearing. Another 60 bring the total to 1.1 s, by
    // which time it must have switched itself off. A longer flash needs a larger second count.
    for (int i = 0; i < 6; ++i)
        world.Tick(1.0f / 60.0f);
    EXPECT_TRUE(made->GetComponent<EnemyClearer>()->IsClearing());
    for (int i = 0; i < 60; ++i)
        world.Tick(1.0f / 60.0f);
    EXPECT_FALSE(made->GetComponent<EnemyClearer>()->IsClearing());
}
