#include "game/tutorial/TutorialController.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/NimboEventManager.h"

namespace game {

namespace {

constexpr const char* firstLotteryStep = "TutorialFirstLevelUpLottery";
// After these the portrait leaves; after the others another explanation follows at once.
constexpr const char* lastStepsOfTheirLesson[] = {"TutorialSecondLevelUpLottery", "TutorialCollectChest",
                                                  "Tutorial_Heal"};

void LogStep(const char* event, const std::string& step) {
    if (auto* events = Nimbo::NimboEventManager::Instance())
        events->LogEvent(event, TutorialController::StepParameter, step);
}

} // namespace

void TutorialController::Awake() {
    if (Claim(this, Duplicate::RemoveComponent)) world().Scenes().DontDestroyOnLoad(*gameObject());
}

void TutorialController::OnDestroy() {
    Release(this);
}

bool TutorialController::IsStepDone(const std::string& step) {
    return engine::PreferenceStore::Instance()->GetInt(step, 0) != 0;
}

void TutorialController::SetTrigger(const char* trigger) {
    if (popupAnimator) popupAnimator->SetTrigger(trigger);
}

void TutorialController::ResetTrigger(const char* trigger) {
    if (popupAnimator) popupAnimator->ResetTrigger(trigger);
}

void TutorialController::ClosePortrait() {
    SetTrigger(ClosePortraitTrigger);
    ResetTrigger(OpenPortraitTrigger);
}

void TutorialController::ExplainTutorialStep(const std::string& step, const std::string& text,
                                             float speechBubbleSize) {
    LogStep(StepStartedEvent, step);
    ResetTrigger(CloseSpeechBubbleTrigger);
    ResetTrigger(ClosePortraitTrigger);
    SetTrigger(OpenPortraitTrigger);
    SetTrigger(OpenSpeechBubbleTrigger);
    if (tutorialTextDisplay) tutorialTextDisplay->text = text;
    if (speechBubbleTransform) speechBubbleTransform->sizeDelta.y = speechBubbleSize;
}

void TutorialController::ExplainTutorialStepDelayed(const std::string& step, const std::string& text,
                                                    float delay, float speechBubbleSize) {
    StartCoroutine(DelayExplaination(step, text, delay, speechBubbleSize));
}

engine::Routine TutorialController::DelayExplaination(std::string step, std::string text, float delay,
                                                      float speechBubbleSize) {
    co_await engine::WaitForSeconds{delay};
    ExplainTutorialStep(step, text, speechBubbleSize);
}

void TutorialController::CompleteTutorialStep(const std::string& step) {
    bool lastOfLesson = step == firstLotteryStep;
    for (const char* last : lastStepsOfTheirLesson)
        lastOfLesson = lastOfLesson || step == last;
    if (lastOfLesson) ClosePortrait();
    engine::PreferenceStore::Instance()->SetInt(step, 1);
    SetTrigger(CloseSpeechBubbleTrigger);
    ResetTrigger(OpenSpeechBubbleTrigger);
    engine::Log::Info("TutorialController: Step " + step + " completed!");
    LogStep(StepCompletedEvent, step);
}

} // namespace game
