#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"
#include "engine/core/Template.h"
#include "engine/math/Vector2.h"

#include <string>

namespace engine {
class Animator;
class GameObject;
class RectTransform;
class Scene;
class Text;
} // namespace engine

namespace platform {
class Joystick;
}

namespace game {

class Enemy;
class EnemySpawner;
class GameController;
class IDamageable;
class Objective;
class Player;
class TutorialHighlightUI;
class WeaponChest;

// Runs the first level's lessons: a portrait with a speech bubble explains a step, and a step
// once done is remembered on the device so it is never shown again. Survives scene loads and
// sets up the steps of every level scene it enters.
class TutorialController : public engine::Component, public engine::Singleton<TutorialController> {
public:
    static constexpr float smallSpeechBubbleSize = 100.0f;
    static constexpr float bigSpeechBubbleSize = 132.0f;
    static constexpr const char* StepStartedEvent = "TutorialStepStarted";
    static constexpr const char* StepCompletedEvent = "TutorialStepCompletet";
    static constexpr const char* StepParameter = "Step";
    static constexpr const char* OpenPortraitTrigger = "OpenPortrait";
    static constexpr const char* ClosePortraitTrigger = "ClosePortrait";
    static constexpr const char* OpenSpeechBubbleTrigger = "OpenSpeechBubble";
    static constexpr const char* CloseSpeechBubbleTrigger = "CloseSpeechBubble";

    static constexpr const char* JoystickStep = "TutorialJoystick";
    static constexpr const char* KillZombiesStep = "TutorialKillZombies";
    static constexpr const char* CollectXpStep = "TutorialCollectXP";
    static constexpr const char* FirstLotteryStep = "TutorialFirstLevelUpLottery";
    static constexpr const char* SecondLotteryStep = "TutorialSecondLevelUpLottery";
    static constexpr const char* KillBossStep = "TutorialKillBoss";
    static constexpr const char* CollectChestStep = "TutorialCollectChest";
    static constexpr const char* HealStep = "Tutorial_Heal";
    // How far below full health the car must be before the repair lesson starts.
    static constexpr float healLessonDamage = 15.0f;
    // How far ahead of the car (in +y) the lesson's repair circle is placed.
    static constexpr float healObjectiveDistance = 130.0f;

    // Authored: the popup (on the controller's own canvas).
    engine::Ref<engine::Animator> popupAnimator;
    engine::Ref<engine::RectTransform> speechBubbleTransform;
    engine::Ref<engine::Text> tutorialTextDisplay;
    engine::Ref<engine::GameObject> inputBlocker;
    // The popup stands at popupPosition while the level runs, and at menuPopupPosition (clear of
    // the cards) while a choice screen or the pause menu is up.
    engine::Ref<engine::RectTransform> popupTransform;
    engine::Vector2 popupPosition;
    engine::Vector2 menuPopupPosition;
    engine::Template arrowToHealObjectivePrefab;
    // Authored by each level scene.
    engine::Ref<platform::Joystick> joystick;
    engine::Ref<TutorialHighlightUI> firstLevelUpLotteryButton;
    // The chest of the first mini-boss, once it dropped.
    engine::Ref<WeaponChest> firstMiniBossChest;

    static float SmallSpeechBubbleSize() { return smallSpeechBubbleSize; }
    static float BigSpeechBubbleSize() { return bigSpeechBubbleSize; }
    // Whether the step was done on this device.
    static bool IsStepDone(const std::string& step);

    void ExplainTutorialStep(const std::string& step, const std::string& text, float speechBubbleSize);
    void ExplainTutorialStepDelayed(const std::string& step, const std::string& text, float delay,
                                    float speechBubbleSize);
    void CompleteTutorialStep(const std::string& step);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine DelayExplaination(std::string step, std::string text, float delay,
                                      float speechBubbleSize);
    void SetTrigger(const char* trigger);
    void ResetTrigger(const char* trigger);
    void ClosePortrait();
    void CloseSpeechBubble();
    void ShowInputBlocker(bool shown);
    // The level's lessons stop where they are: nothing more is explained and the popup leaves.
    void CloseLesson();

    // Once per level scene (the spawner is the level's clock); nothing outside a level.
    void SetUpLevelSteps();
    void Scenes_ActiveSceneChanged(const engine::Scene& from, const engine::Scene& to);
    void StopListening();
    void Joystick_OnInput();
    void Spawner_EnemyKilled(Enemy& enemy);
    void Spawner_MiniBossSpawned(Enemy& boss);
    void Boss_DroppedDropOnDeath(IDamageable& boss, engine::GameObject& drop);
    void Chest_Collected();
    void Player_HealthChanged(float current, float maximum);
    void HealObjective_Activated();

    engine::Ref<EnemySpawner> levelSetUp; // the level scene whose steps are set up
    engine::Ref<GameController> run;
    engine::Ref<Enemy> firstMiniBoss;
    engine::Ref<Player> car;
};

} // namespace game
