/*
 * Puts a button on a canvas of its own for as long as a tutorial step points at it.
 * TutorialController sets the step name and calls SetupTutorialMode; a click runs
 * CleanupTutorialMode, which reports the step back. The canvas reference doubles as the mode flag.
 */
#include "game/tutorial/TutorialHighlightUI.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/tutorial/TutorialController.h"

namespace game {

void TutorialHighlightUI::Awake() {
    button = GetComponent<engine::Button>();
    if (!hintVfx) return;
    hintVfxAnimator = hintVfx->GetComponent<engine::Animator>();
    hintVfx->SetActive(false);
}

// The card first runs when its screen opens, after its claim was set, so a tap claims first.
void TutorialHighlightUI::Start() {
    if (InTutorialMode() && button) button->onClick.Add(this, &TutorialHighlightUI::CleanupTutorialMode);
}

void TutorialHighlightUI::SetupTutorialMode() {
    // A second call would add another canvas and lose track of the first.
    if (InTutorialMode()) return;
    engine::Canvas* layer = gameObject()->AddComponent<engine::Canvas>();
    layer->overrideSorting = true;
    layer->sortOrder = tutorialSortOrder;
    tutorialCanvas = layer;
    if (hintVfx) hintVfx->SetActive(true);
}

void TutorialHighlightUI::CleanupTutorialMode() {
    engine::Destroy(tutorialCanvas.Get());
    tutorialCanvas = nullptr;
    if (button) button->onClick.Remove(this, &TutorialHighlightUI::CleanupTutorialMode);
    if (hintVfx) {
        if (hintVfxAnimator) {
            // Plays the opening backwards from its end (normalized time 1), so the hint folds up;
            // the delayed destroy below leaves it time to finish.
            hintVfxAnimator->SetSpeed(-1.0f);
            hintVfxAnimator->Play(HintOpenState, -1, 1.0f);
        }
        engine::Destroy(hintVfx.Get(), hintFoldTime);
    }
    if (step.empty()) return;
    if (TutorialController* tutorial = TutorialController::Instance()) tutorial->CompleteTutorialStep(step);
}

} // namespace game
