#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Animator;
class Button;
class Canvas;
class GameObject;
} // namespace engine

namespace game {

// Lifts one button above the tutorial's input blocker while a step points at it; tapping it ends
// the lift and completes the step.
class TutorialHighlightUI : public engine::Component {
public:
    static constexpr const char* HintOpenState = "Open";
    // Over the blocker (the tutorial's layer) and the screens under it.
    static constexpr int tutorialSortOrder = 2;
    static constexpr float hintFoldTime = 1.0f;

    // Authored, optional: a pointing hint, hidden until tutorial mode.
    engine::Ref<engine::GameObject> hintVfx;

    void SetStep(const std::string& value) { step = value; }
    const std::string& Step() const { return step; }
    bool InTutorialMode() const { return static_cast<bool>(tutorialCanvas); }

    void SetupTutorialMode();
    void CleanupTutorialMode();

    void Awake() override;
    void Start() override;

private:
    engine::Ref<engine::Animator> hintVfxAnimator;
    // Its own drawing layer, which also takes its own touches.
    engine::Ref<engine::Canvas> tutorialCanvas;
    engine::Ref<engine::Button> button;
    std::string step;
};

} // namespace game
