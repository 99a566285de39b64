#pragma once

#include "engine/animation/AnimatorController.h"
#include "game/tutorial/TutorialController.h"

#include <memory>

namespace game {

// A popup controller that knows the four triggers the tutorial sets, and nothing more.
inline std::shared_ptr<const engine::AnimatorController> TutorialPopupTriggers() {
    auto popup = std::make_shared<engine::AnimatorController>();
    for (const char* trigger :
         {TutorialController::OpenPortraitTrigger, TutorialController::ClosePortraitTrigger,
          TutorialController::OpenSpeechBubbleTrigger, TutorialController::CloseSpeechBubbleTrigger})
        popup->parameters.push_back({trigger, engine::AnimatorParameterType::Trigger, 0.0f});
    popup->layers.push_back({"Base", "", {engine::AnimatorState{}}, {}});
    popup->layers[0].states[0].name = "Idle";
    return popup;
}

} // namespace game
