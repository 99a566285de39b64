/*
 * Shows the panel, then runs a coroutine that starts an asynchronous scene load, copies its
 * progress to the bar and the label once a frame, and hides the panel when the load is done.
 */
#include "game/core/NimboLoadingScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

void NimboLoadingScreen::Awake() {
    Claim(this, Duplicate::RemoveComponent);
}

void NimboLoadingScreen::OnDestroy() {
    Release(this);
}

// Null without a child, so callers test the result before use.
engine::GameObject* NimboLoadingScreen::Panel() const {
    return transform().childCount() > 0 ? transform().GetChild(0)->gameObject() : nullptr;
}

std::string NimboLoadingScreen::ProgressLabel(float progress) {
    return engine::NumberFormat::WholeOrEmpty(progress * 100.0f) + "%";
}

void NimboLoadingScreen::LoadScene(const std::string& sceneName) {
    if (engine::GameObject* panel = Panel()) panel->SetActive(true);
    StartCoroutine(Load(sceneName));
}

// Takes the name by value: the coroutine can outlive the LoadScene call, and a reference could
// dangle after a suspension.
engine::Routine NimboLoadingScreen::Load(std::string sceneName) {
    auto operation = world().Scenes().LoadSceneAsync(sceneName);
    while (!operation->isDone()) {
        if (LoadingBar) LoadingBar->SetValue(operation->progress());
        if (ProgressText) ProgressText->text = ProgressLabel(operation->progress());
        co_await engine::NextFrame{};
    }
    // A loading screen that outlives the old scene hides its panel once the new one is up.
    if (engine::GameObject* panel = Panel()) panel->SetActive(false);
}

} // namespace game
