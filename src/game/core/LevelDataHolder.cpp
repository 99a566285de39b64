/*
 * Keeps the chosen level, stage and vehicle across scene loads, and derives the difficulty and
 * attempt count from them in SetLevelData. It also builds the preference keys for attempts and
 * best times.
 */
#include "game/core/LevelDataHolder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PreferenceStore.h"
#include "engine/text/NumberFormat.h"
#include "platform/analytics/GameAnalyticsService.h"

namespace game {

void LevelDataHolder::Awake() {
    if (Claim(this, Duplicate::RemoveComponent)) world().Scenes().DontDestroyOnLoad(*gameObject());
}

void LevelDataHolder::OnDestroy() {
    Release(this);
}

std::string LevelDataHolder::LevelAttemptKey(int level, int stage) {
    return "LevelAttempt_" + std::to_string(level) + "_" + std::to_string(stage);
}

// GameController writes and EndScreen reads under this key, such as Highscore_2_1; changing its
// form would cut players off from their stored times.
std::string LevelDataHolder::HighscoreKey(int level, int stage) {
    return "Highscore_" + std::to_string(level) + "_" + std::to_string(stage);
}

float LevelDataHolder::RemoteDifficulty() {
    const platform::GameAnalyticsService* service = platform::GameAnalyticsService::Instance();
    std::string text = service ? service->RemoteConfigString(DifficultyRemoteKey, DifficultyRemoteDefault)
                               : DifficultyRemoteDefault;
    const std::optional<float> value = engine::NumberFormat::ParseInvariantFloat(text);
    // Text that does not parse, a value out of range and NaN all fail this test and fall through
    // to the default.
    if (value && *value >= DifficultyRemoteLowest && *value <= DifficultyRemoteHighest) return *value;
    engine::Log::Warning(std::string("LevelDataHolder: remote value ") + DifficultyRemoteKey + " \"" + text +
                         "\" is not a number from " + engine::NumberFormat::General(DifficultyRemoteLowest) +
                         " to " + engine::NumberFormat::General(DifficultyRemoteHighest) + ", using " +
                         DifficultyRemoteDefault);
    return *engine::NumberFormat::ParseInvariantFloat(DifficultyRemoteDefault);
}

void LevelDataHolder::SetLevelData(int level, int stage, int vehicle) {
    levelIndex = level;
    stageIndex = stage;
    vehicleId = vehicle;
    // Level index 0 gives exactly 1.0 whatever the remote value, which only scales the increase on
    // later levels.
    levelDifficultyMultiplier =
        RemoteDifficulty() * (static_cast<float>(levelIndex) * levelDifficultyIncreaseBase) + 1.0f;

    levelAttempt = engine::PreferenceStore::Instance()->AddInt(LevelAttemptKey(levelIndex, stageIndex), 1);
}

} // namespace game
