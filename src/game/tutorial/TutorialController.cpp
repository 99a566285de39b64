/*
 * Chains the tutorial's explanations to game events. SetUpLevelSteps chooses the first listeners
 * from the level index and the stored step flags; the handlers then complete steps, explain the
 * next ones and hook up whatever will end those. The references levelSetUp, run, joystick and car
 * keep the objects being listened to, so that StopListening can unhook from them. CloseLesson ends
 * the whole chain when the run ends or the active scene changes, and has to run before the next
 * level is set up.
 */
#include "game/tutorial/TutorialController.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/GameplayOnly.h"
#include "game/core/LevelDataHolder.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemySpawner.h"
#include "game/pickups/Objective.h"
#include "game/pickups/WeaponChest.h"
#include "game/player/DirectionArrow.h"
#include "game/player/Player.h"
#include "game/services/NimboEventManager.h"
#include "game/tutorial/TutorialHighlightUI.h"
#include "game/world/LevelGenerator.h"
#include "platform/joystick/Joystick.h"

namespace game {

namespace {

// Seconds from the end of one step to the next explanation, which leaves the old bubble time to
// close.
constexpr float nextExplanationDelay = 0.5f;
// Counted from the mini-boss's spawn, not from the end of a step.
constexpr float bossExplanationDelay = 3.5f;
// After these the portrait leaves; after the others another explanation follows at once.
constexpr const char* lastStepsOfTheirLesson[] = {
    TutorialController::FirstLotteryStep, TutorialController::SecondLotteryStep,
    TutorialController::CollectChestStep, TutorialController::HealStep};

// Without an event manager the step goes unlogged and the lesson carries on.
void LogStep(const char* event, const std::string& step) {
    if (auto* events = Nimbo::NimboEventManager::Instance())
        events->LogEvent(event, TutorialController::StepParameter, step);
}

// Falls back to 0 without level data, which SetUpLevelSteps treats as the first level.
int LevelIndex() {
    const LevelDataHolder* level = LevelDataHolder::Instance();
    return level ? level->LevelIndex() : 0;
}

} // namespace

void TutorialController::Awake() {
    // A duplicate stops here and so never subscribes to scene changes; OnDestroy makes the
    // matching check before it unsubscribes.
    if (!Claim(this, Duplicate::RemoveComponent)) return;
    world().Scenes().DontDestroyOnLoad(*gameObject());
    world().Scenes().activeSceneChanged.Add(this, &TutorialController::Scenes_ActiveSceneChanged);
}

void TutorialController::Start() {
    // Covers the scene the controller starts in; later scenes come through
    // Scenes_ActiveSceneChanged.
    SetUpLevelSteps();
}

void TutorialController::Update() {
    if (popupTransform)
        popupTransform->anchoredPosition = GameplayOnly::Running() ? popupPosition : menuPopupPosition;
}

void TutorialController::OnDestroy() {
    if (Instance() != this) return;
    world().Scenes().activeSceneChanged.Remove(this, &TutorialController::Scenes_ActiveSceneChanged);
    StopListening();
    Release(this);
}

void TutorialController::Scenes_ActiveSceneChanged(const engine::Scene&, const engine::Scene&) {
    // Whatever scene was set up has ended with the load.
    CloseLesson();
    // Has to follow CloseLesson: the other way round, the listeners just added would be removed
    // again.
    SetUpLevelSteps();
}

void TutorialController::SetUpLevelSteps() {
    EnemySpawner* spawner = EnemySpawner::Instance();
    // No spawner means this is not a level. The same spawner means its steps are already set up,
    // and a second pass would add every listener twice.
    if (!spawner || levelSetUp == spawner) return;
    levelSetUp = spawner;
    run = GameController::Instance();
    if (run) run->RunEnded.Add(this, &TutorialController::CloseLesson);
    if (LevelIndex() == 0) {
        if (!IsStepDone(JoystickStep)) {
            // No enemies and no level clock until the player has driven.
            spawner->SetHeld(true);
            if (joystick) joystick->OnInput.Add(this, &TutorialController::Joystick_OnInput);
            ExplainTutorialStep(JoystickStep, "Use the joystick to drive!", smallSpeechBubbleSize);
        }
        // Checked apart from the joystick step, so a player who has driven before but not finished
        // the kills still gets this listener.
        if (!IsStepDone(KillZombiesStep))
            spawner->EnemyKilled.Add(this, &TutorialController::Spawner_EnemyKilled);
        if (!IsStepDone(KillBossStep))
            spawner->MiniBossSpawned.Add(this, &TutorialController::Spawner_MiniBossSpawned);
    } else if (LevelIndex() == 1 && !IsStepDone(HealStep)) {
        // Kept as a member because StopListening and the health handler both unhook through it.
        car = Player::Instance();
        if (car) car->HealthChanged.Add(this, &TutorialController::Player_HealthChanged);
    }
}

// Needs levelSetUp and run still set, so callers clear those only afterwards. Removing a listener
// that was not added, or was already removed, is expected here, since which ones are active
// depends on the level and its progress.
void TutorialController::StopListening() {
    if (run) run->RunEnded.Remove(this, &TutorialController::CloseLesson);
    if (joystick) joystick->OnInput.Remove(this, &TutorialController::Joystick_OnInput);
    if (car) car->HealthChanged.Remove(this, &TutorialController::Player_HealthChanged);
    if (EnemySpawner* spawner = levelSetUp.Get()) {
        spawner->EnemyKilled.Remove(this, &TutorialController::Spawner_EnemyKilled);
        spawner->MiniBossSpawned.Remove(this, &TutorialController::Spawner_MiniBossSpawned);
    }
}

void TutorialController::Joystick_OnInput() {
    CompleteTutorialStep(JoystickStep);
    joystick->OnInput.Remove(this, &TutorialController::Joystick_OnInput);
    // Lifts the hold that SetUpLevelSteps placed, so the zombies the next step asks for can come.
    if (EnemySpawner* spawner = levelSetUp.Get()) spawner->SetHeld(false);
    ExplainTutorialStepDelayed(KillZombiesStep, "Kill some zombies!", nextExplanationDelay,
                               smallSpeechBubbleSize);
}

// The step ends with the second kill.
void TutorialController::Spawner_EnemyKilled(Enemy&) {
    EnemySpawner* spawner = levelSetUp.Get();
    // With Kills() at 1 the handler returns and stays subscribed; at 2 it goes on, and
    // unsubscribes first so that later kills cannot complete the step again.
    if (!spawner || spawner->Kills() <= 1) return;
    spawner->EnemyKilled.Remove(this, &TutorialController::Spawner_EnemyKilled);
    CompleteTutorialStep(KillZombiesStep);
    ExplainTutorialStepDelayed(CollectXpStep, "Collect enough XP to level up!", nextExplanationDelay,
                               smallSpeechBubbleSize);
}

void TutorialController::Spawner_MiniBossSpawned(Enemy& boss) {
    // Only the first mini-boss gets the lesson; later spawns no longer reach this handler.
    if (EnemySpawner* spawner = levelSetUp.Get())
        spawner->MiniBossSpawned.Remove(this, &TutorialController::Spawner_MiniBossSpawned);
    ExplainTutorialStepDelayed(KillBossStep, "Kill the boss enemy to get a new weapon!", bossExplanationDelay,
                               bigSpeechBubbleSize);
    // Remembered so that the drop handler can unhook from this boss.
    firstMiniBoss = &boss;
    boss.DroppedDropOnDeath.Add(this, &TutorialController::Boss_DroppedDropOnDeath);
}

void TutorialController::Boss_DroppedDropOnDeath(IDamageable&, engine::GameObject& drop) {
    if (Enemy* boss = firstMiniBoss.Get())
        boss->DroppedDropOnDeath.Remove(this, &TutorialController::Boss_DroppedDropOnDeath);
    CompleteTutorialStep(KillBossStep);
    ExplainTutorialStepDelayed(CollectChestStep, "You killed the boss! Collect the weapon chest!",
                               nextExplanationDelay, bigSpeechBubbleSize);
    // The reference stays null if the drop carries no weapon chest, and then nothing is hooked up.
    firstMiniBossChest = drop.GetComponent<WeaponChest>();
    if (firstMiniBossChest) firstMiniBossChest->Collected.Add(this, &TutorialController::Chest_Collected);
}

void TutorialController::Chest_Collected() {
    CompleteTutorialStep(CollectChestStep);
}

void TutorialController::Player_HealthChanged(float current, float maximum) {
    // With a maximum of 100, a health of 86 returns here and 85 starts the lesson.
    if (current > maximum - healLessonDamage) return;
    // Unhooked before the circle is made, so further damage cannot create a second one.
    if (car) car->HealthChanged.Remove(this, &TutorialController::Player_HealthChanged);
    LevelGenerator* generator = LevelGenerator::Instance();
    if (!generator || !car) return;
    const engine::Vector3 at = car->transform().position();
    // A car at (10, 20) gets its circle at (10, 150). Without a circle the step is not explained,
    // as there would be nothing to drive into.
    Objective* circle =
        generator->CreateObjective({at.x, at.y + healObjectiveDistance}, Objective::ObjectiveType::heal);
    if (!circle) return;
    circle->Activated.Add(this, &TutorialController::HealObjective_Activated);
    if (arrowToHealObjectivePrefab)
        if (auto* arrow = arrowToHealObjectivePrefab.Instantiate()->GetComponent<DirectionArrow>())
            arrow->SetTarget(&circle->transform());
    ExplainTutorialStep(HealStep, "Drive into the green circle to repair your car!", bigSpeechBubbleSize);
}

void TutorialController::HealObjective_Activated() {
    CompleteTutorialStep(HealStep);
}

bool TutorialController::IsStepDone(const std::string& step) {
    // The step name itself is the storage key, so changing a step constant makes players repeat
    // that step. A missing key reads as 0, not done.
    return engine::PreferenceStore::Instance()->GetInt(step, 0) != 0;
}

void TutorialController::SetTrigger(const char* trigger) {
    if (popupAnimator) popupAnimator->SetTrigger(trigger);
}

void TutorialController::ResetTrigger(const char* trigger) {
    if (popupAnimator) popupAnimator->ResetTrigger(trigger);
}

// Withdraws a pending open trigger as well, so the portrait does not come back right after
// closing. CloseSpeechBubble does the same for the bubble.
void TutorialController::ClosePortrait() {
    SetTrigger(ClosePortraitTrigger);
    ResetTrigger(OpenPortraitTrigger);
}

void TutorialController::CloseSpeechBubble() {
    SetTrigger(CloseSpeechBubbleTrigger);
    ResetTrigger(OpenSpeechBubbleTrigger);
}

void TutorialController::ShowInputBlocker(bool shown) {
    if (inputBlocker) inputBlocker->SetActive(shown);
}

void TutorialController::CloseLesson() {
    // Comes before the two references are cleared, because StopListening reaches the spawner and
    // the run through them.
    StopListening();
    levelSetUp = nullptr;
    run = nullptr;
    // Drops explanations still waiting in DelayExplaination, which would otherwise pop up after
    // the lesson or in the next scene.
    StopAllCoroutines();
    ShowInputBlocker(false);
    ClosePortrait();
    CloseSpeechBubble();
}

void TutorialController::ExplainTutorialStep(const std::string& step, const std::string& text,
                                             float speechBubbleSize) {
    // Showing a step only logs its start; the stored flag is written by CompleteTutorialStep, so
    // an interrupted step is explained again another time.
    LogStep(StepStartedEvent, step);
    ResetTrigger(CloseSpeechBubbleTrigger);
    ResetTrigger(ClosePortraitTrigger);
    SetTrigger(OpenPortraitTrigger);
    SetTrigger(OpenSpeechBubbleTrigger);
    if (tutorialTextDisplay) tutorialTextDisplay->text = text;
    if (speechBubbleTransform) speechBubbleTransform->sizeDelta.y = speechBubbleSize;
    if (step != FirstLotteryStep) return;
    // Everything but the first card is blocked while it is explained.
    ShowInputBlocker(true);
    if (firstLevelUpLotteryButton) {
        // The button hands this name back to CompleteTutorialStep when tapped, which also takes
        // the blocker away.
        firstLevelUpLotteryButton->SetStep(step);
        firstLevelUpLotteryButton->SetupTutorialMode();
    }
}

void TutorialController::ExplainTutorialStepDelayed(const std::string& step, const std::string& text,
                                                    float delay, float speechBubbleSize) {
    StartCoroutine(DelayExplaination(step, text, delay, speechBubbleSize));
}

// Takes the strings by value: the routine outlives the call that started it, and references to the
// caller's temporaries would dangle during the wait.
engine::Routine TutorialController::DelayExplaination(std::string step, std::string text, float delay,
                                                      float speechBubbleSize) {
    co_await engine::WaitForSeconds{delay};
    ExplainTutorialStep(step, text, speechBubbleSize);
}

void TutorialController::CompleteTutorialStep(const std::string& step) {
    if (step == FirstLotteryStep) ShowInputBlocker(false);
    // A step outside the list, such as JoystickStep, closes only its bubble; the portrait stays up
    // for the explanation that follows half a second later.
    for (const char* last : lastStepsOfTheirLesson)
        if (step == last) ClosePortrait();
    engine::PreferenceStore::Instance()->SetInt(step, 1);
    CloseSpeechBubble();
    engine::Log::Info("TutorialController: Step " + step + " completed!");
    LogStep(StepCompletedEvent, step);
}

} // namespace game
