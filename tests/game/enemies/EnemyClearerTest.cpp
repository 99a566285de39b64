/*
 * Checks that an EnemyClearer rides on the player and kills touching enemies only during the
 * clearing part of its flash. The fixture builds the clearer with a trigger circle of radius 6 and
 * a small animator whose events switch clearing on and off. ClearEnemies starts the flash, Run
 * carries it forward, and a shared DeathCount tells how many watched enemies have died.
 */
#include "EnemyTestKit.h"

#include "engine/animation/Animator.h"
#include "game/enemies/EnemyClearer.h"

using enemytest::EnemyScene;
using game::Enemy;
using game::EnemyClearer;

namespace {

struct DeathCount : engine::Component {
    int deaths = 0;
    void OnDied(game::IDamageable&) { ++deaths; }
};

// A flash of a second: clearing from 0.2 s to 0.6 s.
std::shared_ptr<const engine::AnimatorController> Flash() {
    engine::AnimatorController controller;
    engine::AnimatorLayer& layer = controller.layers.emplace_back();
    layer.states.resize(2);
    layer.states[0].name = "Idle";
    // State and event names come from EnemyClearer's own constants, so the animator built here and
    // the component agree on them.
    layer.states[1].name = EnemyClearer::ClearFlashState;
    layer.states[1].events = {{0.2f, EnemyClearer::StartClearingEvent},
                              {0.6f, EnemyClearer::StopClearingEvent}};
    layer.states[1].transitions.push_back({"Idle", {}, 1.0f});
    return std::make_shared<const engine::AnimatorController>(controller);
}

class EnemyClearerTest : public EnemyScene {
protected:
    EnemyClearerTest() {
        engine::BuildScope scope(world);
        engine::GameObject* object = world.CreateGameObject("EnemyClearer");
        object->AddComponent<engine::CircleCollider2D>()->SetRadius(6.0f);
        object->GetComponent<engine::CircleCollider2D>()->SetIsTrigger(true);
        object->AddComponent<engine::Animator>()->SetController(Flash());
        clearer = object->AddComponent<EnemyClearer>();
        count = Make<DeathCount>("Deaths");
    }
    // Only enemies made here reach the death count; count must already exist, which the
    // constructor sees to.
    Enemy* Watched(engine::Vector3 at) {
        Enemy* enemy = MakeEnemy(at);
        enemy->Died.Add(count, &DeathCount::OnDied);
        return enemy;
    }

    EnemyClearer* clearer = nullptr;
    DeathCount* count = nullptr;
};

} // namespace

TEST_F(EnemyClearerTest, FollowsTheCarAndStaysOffUntilTheFlash) {
    player->transform().SetPosition({5.0f, 5.0f, 0.0f});
    // Three units from the player, well inside the radius of 6, so only the missing flash keeps it
    // alive.
    Watched({8.0f, 5.0f, 0.0f});
    Run(0.5f);
    EXPECT_EQ(EnemyClearer::Instance(), clearer);
    EXPECT_EQ(clearer->transform().parent(), &player->transform());
    EXPECT_EQ(clearer->transform().position(), engine::Vector3(5.0f, 5.0f, 0.0f));
    EXPECT_FALSE(clearer->IsClearing());
    EXPECT_EQ(count->deaths, 0);
}

TEST_F(EnemyClearerTest, FlashKillsWhatItTouchesWhileOn) {
    // Held by Ref because this enemy dies during the test: the Ref then tests false, where a raw
    // pointer would dangle.
    engine::Ref<Enemy> near = Watched({3.0f, 0.0f, 0.0f});
    Enemy* far = Watched({0.0f, 12.0f, 0.0f});
    Run(0.2f);
    // The readings below fall at 0.1 s (before the start event at 0.2), 0.35 s (clearing) and 0.75
    // s (after the stop event at 0.6).
    clearer->ClearEnemies();
    Run(0.1f);
    EXPECT_EQ(count->deaths, 0) << "not yet switched on";
    Run(0.25f);
    EXPECT_TRUE(clearer->IsClearing());
    EXPECT_EQ(count->deaths, 1);
    EXPECT_FALSE(near);
    EXPECT_EQ(far->CurrentHealth(), 100.0f);
    Run(0.4f);
    EXPECT_FALSE(clearer->IsClearing());
    far->transform().SetPosition({2.0f, 0.0f, 0.0f});
    Run(0.3f);
    EXPECT_EQ(count->deaths, 1) << "walking in after the flash is safe";
}

TEST_F(EnemyClearerTest, SecondClearerRemovesItsObject) {
    engine::GameObject* second = world.CreateGameObject("Second");
    second->AddComponent<EnemyClearer>();
    Run(0.1f);
    // The whole object must go, not just the extra component, and the first clearer stays the
    // instance.
    EXPECT_EQ(world.Find("Second"), nullptr);
    EXPECT_EQ(EnemyClearer::Instance(), clearer);
}
