/*
 * Averages the frame rate over a short span of play and sets the render scale once from the
 * result. Start switches the component off unless the level data marks a first try; otherwise
 * Update gathers frames until Decide reports, chooses and switches it off.
 */
#include "game/services/AutoQualityAdjustment.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/text/NumberFormat.h"
#include "game/core/LevelDataHolder.h"
#include "game/services/NimboEventManager.h"
#include "game/services/NimboSettingsManager.h"

namespace game {

void AutoQualityAdjustment::Start() {
    // Once per install: the first attempt of the first level.
    const LevelDataHolder* level = LevelDataHolder::Instance();
    const bool firstTry =
        level && level->LevelAttempt() == 1 && (level->LevelIndex() == 0 || level->StageIndex() == 0);
    if (!firstTry) SetEnabled(false);
}

// Counts frames and their time; 90 frames in 3 seconds average 30.
void AutoQualityAdjustment::Update() {
    deltaTimesCount += 1.0f;
    deltaTimesValue += engine::Time::deltaTime();
    if (deltaTimesValue >= testTimeSpan) Decide();
}

void AutoQualityAdjustment::Decide() {
    const float average = averageFps();
    const std::string text = engine::NumberFormat::General(average);
    engine::Log::Info("AutoQualityAdjustment - Average FPS: " + text);
    if (Nimbo::NimboEventManager* events = Nimbo::NimboEventManager::Instance())
        events->TrackInGameEvent(InitFpsEvent, "FPS", text);
    if (NimboSettingsManager* settings = NimboSettingsManager::Instance()) {
        // From 28 up to and including 30 neither branch applies, and the scale stays as it is.
        if (average < kLowFps)
            settings->SetRenderScale(kLowRenderScale);
        else if (average > kHighFps)
            settings->SetRenderScale(kHighRenderScale);
    }
    // Stops further updates, so the choice is made once.
    SetEnabled(false);
}

} // namespace game
