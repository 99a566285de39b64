/*
 * Presses the buttons that carry the player past a finished or interrupted run. Each Update looks
 * for a visible end screen first and falls back on a pressable revive button, then passes control
 * to the matching handler. Both handlers time their choices by shownFor and use pressedAt to press
 * a video button only once.
 */
#include "app/EndOfRunPilot.h"

#include "engine/ui/UI.h"
#include "game/core/EndScreen.h"
#include "platform/ads/AdMediation.h"

#include <string>

namespace app {

namespace {

constexpr const char* ReviveVideoButton = "InGame/Revive/Panel/ReviveAd";
constexpr const char* EndScreens[] = {"InGame/WinScreen", "InGame/LoseScreen"};

bool Shown(const std::string& path) {
    const auto info = engine::UI::Describe(path);
    return info && info->visible;
}

bool Pressable(const std::string& path) {
    const auto info = engine::UI::Describe(path);
    return info && info->visible && info->interactable;
}

bool VideoReady() {
    const platform::AdMediation* ads = platform::AdMediation::Instance();
    return ads && ads->IsRewardedVideoAvailable();
}

} // namespace

void EndOfRunPilot::Update(float dt) {
    const char* endScreen = nullptr;
    for (const char* screen : EndScreens)
        if (Shown(screen)) endScreen = screen;
    // One update with neither showing clears the clock and both marks, so the next screen starts
    // afresh.
    if (!endScreen && !Pressable(ReviveVideoButton)) {
        shownFor = 0.0f;
        pressedAt = -1.0f;
        continued = false;
        return;
    }
    shownFor += dt;
    if (endScreen)
        OnEndScreen(endScreen);
    else
        OnRevivePanel();
}

void EndOfRunPilot::OnRevivePanel() {
    if (shownFor < lookTime || pressedAt >= 0.0f || !VideoReady()) return;
    engine::UI::Press(ReviveVideoButton);
    pressedAt = shownFor;
}

// The money counts up first; a doubling that pays loads the garage by itself.
void EndOfRunPilot::OnEndScreen(const char* screen) {
    if (shownFor < game::EndScreen::countUpMoneyTime) return;
    const std::string multiply = std::string(screen) + "/MultiplyMoney";
    if (pressedAt < 0.0f && Pressable(multiply)) {
        if (VideoReady()) {
            engine::UI::Press(multiply);
            pressedAt = shownFor;
            return;
        }
        // With no video ready, keep checking for videoPatience seconds after the count-up, then
        // fall through to continue.
        if (shownFor < game::EndScreen::countUpMoneyTime + videoPatience) return;
    }
    // A press at 3 s holds back the continue button until 7 s.
    if (pressedAt >= 0.0f && shownFor < pressedAt + videoPatience) return;
    // Once: the screen stays up behind the loading screen until the garage is in.
    const std::string next = std::string(screen) + "/Continue";
    // Only an empty answer from Press counts, so a refused press is tried again next update.
    if (!continued && Pressable(next)) continued = engine::UI::Press(next).empty();
}

} // namespace app
