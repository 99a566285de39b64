/*
 * Runs the tutorial inside a level scene and checks how the lessons and the level wait for each
 * other. The fixture's constructor builds the scene, Begin starts the run, and the tests then
 * drive it with stick input, game states, damage and ticks. On level index 0 the spawner is held
 * until the stick moves, and the popup's place follows the game state; on index 1 enough damage
 * starts the repair lesson. Outcomes are read from the lesson text, the animator's triggers, the
 * sent events and the objects in the world.
 */
#include "engine/animation/Animator.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/RectTransform.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemySpawner.h"
#include "game/lottery/RunFixture.h"
#include "game/pickups/Objective.h"
#include "game/player/DirectionArrow.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialPopupTriggers.h"
#include "game/world/LevelGenerator.h"
#include "platform/joystick/Joystick.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

constexpr const char* healText = "Drive into the green circle to repair your car!";

// A level scene with the lessons' partners: the spawner (walkers only), the stick, the level
// generator's repair circle and the arrow template, and the tutorial with its popup.
class TutorialLevel : public lotterytest::RunFixture {
protected:
    // The index goes to the run fixture first, so the level is chosen before any object below is
    // created.
    explicit TutorialLevel(int levelIndex) : RunFixture(levelIndex) {
        spawner = Create<EnemySpawner>("EnemySpawner");
        // One entry for each of the level indices 0, 1 and 2 used by the tests.
        spawner->Levels = {Walkers(), Walkers(), Walkers()};
        // Only its repair circles are wanted here: no ground is laid.
        auto* generator = Create<LevelGenerator>("LevelGenerator");
        generator->SetEnabled(false);
        // The template carries just the Objective component, which is enough for Circles to find
        // it and for its Activated event to end the lesson.
        generator->healObjectivePrefab.prefab =
            engine::Template("Repair", [](engine::GameObject& root) { root.AddComponent<Objective>(); });
        engine::GameObject* canvas = engine::DefaultControls::CreateCanvas("Level");
        joystick = platform::Joystick::Create("Joystick", &canvas->transform());
        tutorial = Create<TutorialController>("Tutorial");
        tutorial->joystick = joystick;
        tutorial->arrowToHealObjectivePrefab =
            engine::Template("Arrow", [](engine::GameObject& root) { root.AddComponent<DirectionArrow>(); });
        animator = tutorial->gameObject()->AddComponent<engine::Animator>();
        animator->SetController(TutorialPopupTriggers());
        tutorial->popupAnimator = animator;
        tutorial->tutorialTextDisplay = engine::DefaultControls::CreateText("Text", &canvas->transform(), "");
        tutorial->speechBubbleTransform =
            tutorial->tutorialTextDisplay->GetComponent<engine::RectTransform>();
        tutorial->inputBlocker =
            engine::DefaultControls::CreatePanel("Blocker", &canvas->transform())->gameObject();
        // Starts hidden, so finding it active later shows that the tutorial switched it on.
        tutorial->inputBlocker->SetActive(false);
        tutorial->popupTransform = engine::DefaultControls::CreateUIObject("Popup", &canvas->transform())
                                       ->GetComponent<engine::RectTransform>();
        // The two places differ in height alone, 150 against 16, so a check cannot pass by
        // accident when the popup fails to move.
        tutorial->popupPosition = {24.0f, 150.0f};
        tutorial->menuPopupPosition = {24.0f, 16.0f};
    }

    // Builds a level whose three time slots all send the same walker under a flat difficulty
    // curve. The walkers have a movement speed of 0, which keeps chasing out of these tests.
    static Level Walkers() {
        Level level;
        level.Difficulty = engine::AnimationCurve::Constant(1.0f);
        level.DifficultyModifier = 2.0f;
        level.LevelTimeSlots.resize(3);
        const engine::Template walker("Walker", [](engine::GameObject& root) {
            root.AddComponent<engine::Rigidbody2D>();
            root.AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
            // Added last, so the body and the collider are already on the object when the enemy is
            // created.
            root.AddComponent<Enemy>()->movementSpeed = 0.0f;
        });
        for (LevelTimeSlot& slot : level.LevelTimeSlots)
            slot.EnemyWaves = {EnemyWave{walker, 1.0f}};
        return level;
    }

    std::vector<Objective*> Circles() const { return world.FindObjectsOfType<Objective>(); }

    EnemySpawner* spawner = nullptr;
    platform::Joystick* joystick = nullptr;
    TutorialController* tutorial = nullptr;
    engine::Animator* animator = nullptr;
};

struct LevelZero : TutorialLevel {
    LevelZero() : TutorialLevel(0) {}
};

TEST_F(LevelZero, APauseKeepsTheLevelHeldUntilTheStickIsTouched) {
    Begin();
    EXPECT_EQ(tutorial->tutorialTextDisplay->text, "Use the joystick to drive!");
    // Returns to Gameplay twice, once from the pause and once from a menu; neither return may
    // release the level while the first lesson is open.
    for (GameState state :
         {GameState::Paused, GameState::Gameplay, GameState::GameplayMenu, GameState::Gameplay}) {
        states->SetState(state);
        Run(1.0f);
        // Exactly 0: the timer may not creep forward in any of the four seconds.
        EXPECT_EQ(spawner->Timer(), 0.0f) << static_cast<int>(state);
        EXPECT_TRUE(spawner->SpawnedEnemies().empty()) << static_cast<int>(state);
    }

    joystick->SetDirection({0.0f, 1.0f});
    Run(1.0f);
    // A little under the full second leaves room for the step in which the stick is noticed.
    EXPECT_GT(spawner->Timer(), 0.9f);
    EXPECT_FALSE(spawner->SpawnedEnemies().empty());
    EXPECT_EQ(tutorial->tutorialTextDisplay->text, "Kill some zombies!");
    // From here on a pause stops the level and the return starts it again.
    states->SetState(GameState::Paused);
    EXPECT_FALSE(spawner->enabled());
    states->Unpause();
    EXPECT_TRUE(spawner->enabled());
}

// Over a choice screen (the first one with its lifted card) or the pause menu the popup stands
// lower, clear of the cards.
TEST_F(LevelZero, WhileTheLevelWaitsForAScreenThePopupStandsLower) {
    Begin();
    // A reference, so each check reads the popup's current position and not a copy from the start.
    const engine::RectTransform& popup = *tutorial->popupTransform;
    EXPECT_EQ(popup.anchoredPosition, tutorial->popupPosition);
    // The menu opens before the step is explained, as when a choice screen brings its own lesson.
    states->SetState(GameState::GameplayMenu);
    tutorial->ExplainTutorialStep(TutorialController::FirstLotteryStep, "Level up!", 132.0f);
    // One tick lets the tutorial react to the new state before its blocker and position are read;
    // the return to Gameplay below gets one too.
    world.Tick(0.02f);
    EXPECT_TRUE(tutorial->inputBlocker->activeSelf());
    EXPECT_EQ(popup.anchoredPosition, tutorial->menuPopupPosition);
    tutorial->CompleteTutorialStep(TutorialController::FirstLotteryStep);
    states->SetState(GameState::Gameplay);
    world.Tick(0.02f);
    EXPECT_FALSE(tutorial->inputBlocker->activeSelf());
    EXPECT_EQ(popup.anchoredPosition, tutorial->popupPosition);
}

TEST_F(LevelZero, TheEndOfTheRunClosesTheLessonAndCancelsTheNextOne) {
    Begin();
    joystick->SetDirection({0.0f, 1.0f}); // "Kill some zombies!" follows in half a second
    // One tick is enough for the stick to be noticed but far shorter than the half second, so the
    // run ends in the gap between two lessons.
    world.Tick(0.02f);
    controller->GameWon();
    EXPECT_TRUE(animator->IsTriggerSet(TutorialController::ClosePortraitTrigger));
    EXPECT_TRUE(animator->IsTriggerSet(TutorialController::CloseSpeechBubbleTrigger));
    EXPECT_FALSE(animator->IsTriggerSet(TutorialController::OpenSpeechBubbleTrigger));
    // Longer than the half-second delay, so a lesson that had not been cancelled would have
    // appeared by now.
    Run(1.0f);
    EXPECT_FALSE(Sent("TutorialStepStarted:TutorialKillZombies"));
    EXPECT_NE(tutorial->tutorialTextDisplay->text, "Kill some zombies!");
}

// The repair lesson: on the second level only, once the car is 15 below its maximum health.
struct RepairCase {
    // Also becomes the last part of the generated test name, so it must be unique and hold no
    // spaces or punctuation.
    const char* name;
    int levelIndex;
    // Whether the step is already saved as done before the run begins.
    bool lessonDone;
    float damage;
    bool lessonStarts;
};

// GoogleTest finds this by argument-dependent lookup; without it, a failure would show the
// parameter as raw bytes.
void PrintTo(const RepairCase& c, std::ostream* out) {
    *out << c.name;
}

class RepairLesson : public TutorialLevel, public testing::WithParamInterface<RepairCase> {
protected:
    // GetParam is static and its value is set before the fixture is built, so it can be used here
    // although the parameter base is constructed after TutorialLevel.
    RepairLesson() : TutorialLevel(GetParam().levelIndex) {}
};

TEST_P(RepairLesson, StartsAtFifteenDamageOnTheSecondLevel) {
    const RepairCase c = GetParam();
    // Saved before Begin, so the run starts with the lesson already done.
    if (c.lessonDone) store->SetInt(TutorialController::HealStep, 1);
    Begin();
    // The car is moved before it is hurt, because the circle is placed from its position during
    // the damage call; no tick runs before the check.
    player().transform().SetPosition({4.0f, -2.0f, 0.0f});
    player().TakeDamage(c.damage, false);
    const std::vector<Objective*> circles = Circles();
    // Ends the test on a wrong count, so the first circle is not read from an empty list below.
    ASSERT_EQ(circles.size(), c.lessonStarts ? 1u : 0u);
    EXPECT_EQ(Sent("TutorialStepStarted:Tutorial_Heal"), c.lessonStarts);
    if (!c.lessonStarts) return;

    Objective& circle = *circles[0];
    // The car stands at (4, -2), so the circle keeps x = 4 and lies 130 higher: -2 + 130 = 128.
    EXPECT_EQ(circle.transform().position(), (engine::Vector3{4.0f, 128.0f, 0.0f}));
    const std::vector<DirectionArrow*> arrows = world.FindObjectsOfType<DirectionArrow>();
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_EQ(arrows[0]->Target(), &circle.transform());
    EXPECT_EQ(tutorial->tutorialTextDisplay->text, healText);
    EXPECT_EQ(tutorial->speechBubbleTransform->sizeDelta.y, TutorialController::bigSpeechBubbleSize);
    // Brings the damage to 25, still past the limit of 15, so a lesson that could start twice
    // would add a second circle.
    player().TakeDamage(10.0f, false);
    EXPECT_EQ(Circles().size(), 1u) << "one lesson, one circle";

    // Raises the circle's event directly in place of driving there; this alone must save the step,
    // close the portrait and send the event.
    circle.Activated.Invoke();
    EXPECT_EQ(store->GetInt(TutorialController::HealStep), 1);
    EXPECT_TRUE(animator->IsTriggerSet(TutorialController::ClosePortraitTrigger));
    EXPECT_TRUE(Sent("TutorialStepCompletet:Tutorial_Heal"));
}

// 14 and 15 sit on either side of the limit. The other rows keep 15 damage and change one
// condition each: level index 0, level index 2, or a lesson done before.
INSTANTIATE_TEST_SUITE_P(Damage, RepairLesson,
                         testing::Values(RepairCase{"Level1Damage14", 1, false, 14.0f, false},
                                         RepairCase{"Level1Damage15", 1, false, 15.0f, true},
                                         RepairCase{"Level0Damage15", 0, false, 15.0f, false},
                                         RepairCase{"Level2Damage15", 2, false, 15.0f, false},
                                         RepairCase{"Level1DoneBefore", 1, true, 15.0f, false}),
                         [](const testing::TestParamInfo<RepairCase>& info) { return info.param.name; });

} // namespace
