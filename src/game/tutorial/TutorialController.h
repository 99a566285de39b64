#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"

#include <string>

namespace engine {
class Animator;
class RectTransform;
class Text;
} // namespace engine

namespace game {

// Runs the first level's lessons: a portrait with a speech bubble explains a step, and a step
// once done is remembered on the device so it is never shown again. Survives scene loads.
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

    // Authored.
    engine::Ref<engine::Animator> popupAnimator;
    engine::Ref<engine::RectTransform> speechBubbleTransform;
    engine::Ref<engine::Text> tutorialTextDisplay;

    static float SmallSpeechBubbleSize() { return smallSpeechBubbleSize; }
    static float BigSpeechBubbleSize() { return bigSpeechBubbleSize; }
    // Whether the step was done on this device.
    static bool IsStepDone(const std::string& step);

    void ExplainTutorialStep(const std::string& step, const std::string& text, float speechBubbleSize);
    void ExplainTutorialStepDelayed(const std::string& step, const std::string& text, float delay,
                                    float speechBubbleSize);
    void CompleteTutorialStep(const std::string& step);

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine DelayExplaination(std::string step, std::string text, float delay,
                                      float speechBubbleSize);
    void SetTrigger(const char* trigger);
    void ResetTrigger(const char* trigger);
    void ClosePortrait();
};

} // namespace game
