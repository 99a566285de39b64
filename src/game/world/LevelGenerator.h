#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/core/Template.h"
#include "engine/math/Vector2.h"
#include "game/pickups/Objective.h"
#include "game/world/LevelGeneratonData.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace game {

class LevelTile;

// Lays the endless ground around the car: a start tile and its eight neighbours, then the eight
// neighbours of every cell the car enters for the first time, each a random tile of the level's
// set turned by quarter turns. Next to each new tile it may place a repair circle.
class LevelGenerator : public engine::Component, public engine::Singleton<LevelGenerator> {
public:
    static constexpr float tileDistance = 100.0f;
    static constexpr float objectiveRandomRange = 25.0f;
    static constexpr const char* TutorialHealKey = "Tutorial_Heal";

    // Authored: tile sets by level index.
    std::vector<const LevelGeneratonData*> levelDatas;
    ObjectivePrefab healObjectivePrefab;
    ObjectivePrefab moneyObjectivePrefab;

    // "i|j" of the cell.
    static std::string CellKey(int i, int j);
    // The cell a ground position lies in; halves go to the even cell.
    static engine::Vector2 CellOf(engine::Vector2 position);

    const LevelGeneratonData* LevelData() const { return levelData; }
    const std::unordered_map<std::string, engine::Ref<LevelTile>>& SpawnedTiles() const {
        return spawnedTiles;
    }
    LevelTile* CurrentTile() const { return currentTile.Get(); }
    engine::Vector2 CurrentTileVector() const { return currentTileVector; }
    // Repair circles placed next to new tiles in this level.
    int ObjectivesSpawned() const { return objectivesSpawned; }
    // Objectives made here that have paid out.
    int ObjectivesActivated() const { return objectivesActivated; }

    // A copy of the heal or money circle at the ground position; null for any other kind.
    Objective* CreateObjective(engine::Vector2 spawnPosition, Objective::ObjectiveType objectiveType);
    // The repair-circle roll for a tile centred at the position.
    void CreateRandomObjective(engine::Vector2 spawnPosition);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SpawnStartTiles();
    void CreateSurroundingTiles(int x, int y);
    void CreateTile(int x, int y);
    // Made under the generator at the cell, turned by k quarter turns when the template allows.
    LevelTile* LayTile(const engine::Template& prefab, int x, int y);

    const LevelGeneratonData* levelData = nullptr;
    std::unordered_map<std::string, engine::Ref<LevelTile>> spawnedTiles;
    engine::Ref<LevelTile> currentTile;
    engine::Vector2 currentTileVector;
    void OnObjectiveActivated() { ++objectivesActivated; }

    int objectivesSpawned = 0;
    int objectivesActivated = 0;
};

} // namespace game
