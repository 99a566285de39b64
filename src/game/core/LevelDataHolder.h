#pragma once

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

#include <string>

namespace game {

// The level the garage picked (level, stage, vehicle), how often it has been started and how hard
// it is. One holder serves the whole app: it survives scene loads and a later duplicate removes
// itself.
class LevelDataHolder : public engine::Component, public engine::Singleton<LevelDataHolder> {
public:
    static constexpr float levelDifficultyIncreaseBase = 0.2f;
    static constexpr const char* DifficultyRemoteKey = "Difficulty_Feb24";
    static constexpr const char* DifficultyRemoteDefault = "1";
    // The remote values a level stays playable with: 0 plays every level like level 0, 10 makes
    // level 9 nineteen times as hard. Outside this a value counts as no value.
    static constexpr float DifficultyRemoteLowest = 0.0f;
    static constexpr float DifficultyRemoteHighest = 10.0f;

    // Called by the garage just before it loads the level scene. Counts the attempt in the save.
    void SetLevelData(int level, int stage, int vehicle);

    int LevelIndex() const { return levelIndex; }
    int StageIndex() const { return stageIndex; }
    int VehicleId() const { return vehicleId; }
    int LevelAttempt() const { return levelAttempt; }
    float LevelDifficultyMultiplier() const { return levelDifficultyMultiplier; }

    // Save key of the attempt counter of a level and stage.
    static std::string LevelAttemptKey(int level, int stage);
    // Save key of the longest time survived on a level and stage, in seconds.
    static std::string HighscoreKey(int level, int stage);
    // The remote difficulty value as a number; a value that is not one, or one outside the playable
    // range, counts as the default.
    static float RemoteDifficulty();

    void Awake() override;
    void OnDestroy() override;

private:
    int levelIndex = 0;
    int stageIndex = 0;
    int vehicleId = 0;
    int levelAttempt = 0;
    // Plain difficulty until the garage sets a level.
    float levelDifficultyMultiplier = 1.0f;
};

} // namespace game
