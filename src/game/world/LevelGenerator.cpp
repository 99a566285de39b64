/*
 * Picks the level's tile set in Start, lays the first nine cells, and then follows the player's
 * cell in Update. Stepping onto a tile not yet visited fills the empty cells around it, so ground
 * is laid one ring ahead of the player. The spawnedTiles map, keyed by cell, is what keeps a cell
 * from being laid twice. Objectives made here report back through their Activated event, which
 * feeds the second of the two counters.
 */
#include "game/world/LevelGenerator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Singleton.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/store/PreferenceStore.h"
#include "game/core/LevelDataHolder.h"
#include "game/player/Player.h"
#include "game/world/LevelTile.h"

#include <algorithm>

namespace game {

namespace {

// The eight neighbours of a cell, in the order they are laid.
constexpr int kNeighbours[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};

// A missing store or an unset key counts as not done.
bool RepairTutorialDone() {
    const engine::PreferenceStore* store = engine::PreferenceStore::Instance();
    return store && store->GetInt(LevelGenerator::TutorialHealKey, 0) == 1;
}

} // namespace

// The bar keeps cells apart: (1, 11) gives "1|11" and (11, 1) gives "11|1", where bare digits
// would both give "111".
std::string LevelGenerator::CellKey(int i, int j) {
    return std::to_string(i) + "|" + std::to_string(j);
}

// Rounding rather than truncating centres each cell on its tile: x 149 is in cell 1, x 151 in cell
// 2, and x -40 in cell 0.
engine::Vector2 LevelGenerator::CellOf(engine::Vector2 position) {
    return {engine::Mathf::Round(position.x / tileDistance), engine::Mathf::Round(position.y / tileDistance)};
}

void LevelGenerator::Awake() {
    Claim(this, Duplicate::RemoveComponent);
}

void LevelGenerator::OnDestroy() {
    Release(this);
}

void LevelGenerator::Start() {
    if (levelDatas.empty()) {
        engine::Log::Error("LevelGenerator: No tile sets to lay the ground from!");
        SetEnabled(false);
        return;
    }
    const LevelDataHolder* data = LevelDataHolder::Instance();
    const int last = static_cast<int>(levelDatas.size()) - 1;
    // Levels past the end reuse the last set: with three sets, level 7 takes index 2. Without a
    // data holder the first set is used.
    const int index = data ? std::clamp(data->LevelIndex(), 0, last) : 0;
    levelData = levelDatas[static_cast<std::size_t>(index)];
    SpawnStartTiles();
    if (Player* player = Player::Instance()) player->SetTireSmokeType(levelData->TireDriftSmoke);
}

// The turn is multiplied onto the right of the template's own rotation, so it happens about the
// tile's own up axis and keeps any tilt the template has. With k from 0 to 3 the turn is 0, 90,
// 180 or 270 degrees. A template without a LevelTile still leaves its object in the world, but
// null is returned.
LevelTile* LevelGenerator::LayTile(const engine::Template& prefab, int x, int y) {
    engine::GameObject* made = prefab.InstantiateAt(
        {tileDistance * static_cast<float>(x), tileDistance * static_cast<float>(y), 0.0f}, &transform());
    LevelTile* tile = made->GetComponent<LevelTile>();
    const int k = tile && tile->AllowRandomRotation ? engine::Random::Range(0, 4) : 0;
    made->transform().SetLocalRotation(
        made->transform().localRotation() *
        engine::Quaternion::AngleAxis(90.0f * static_cast<float>(k), engine::Vector3::up()));
    if (!tile) engine::Log::Error("LevelGenerator: Tile template " + prefab.name() + " has no LevelTile!");
    return tile;
}

void LevelGenerator::SpawnStartTiles() {
    LevelTile* start = LayTile(levelData->StartTilePrefab, 0, 0);
    currentTile = start;
    // Marked here because its neighbours are laid just below; Update then has nothing to do when
    // the car comes back to it.
    if (start) start->SetTileVisited();
    spawnedTiles[CellKey(0, 0)] = start;
    CreateSurroundingTiles(0, 0);
}

void LevelGenerator::CreateSurroundingTiles(int x, int y) {
    for (const auto& d : kNeighbours)
        CreateTile(x + d[0], y + d[1]);
}

void LevelGenerator::CreateTile(int x, int y) {
    const std::string key = CellKey(x, y);
    // A key whose tile is null also counts as taken, so a cell is not laid again after a template
    // without a LevelTile.
    if (spawnedTiles.contains(key) || levelData->TilePrefabs.empty()) return;
    const auto pick =
        static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(levelData->TilePrefabs.size())));
    spawnedTiles[key] = LayTile(levelData->TilePrefabs[pick], x, y);
    // Only tiles laid here get a roll, so the start tile never has a repair circle of its own.
    CreateRandomObjective({tileDistance * static_cast<float>(x), tileDistance * static_cast<float>(y)});
}

void LevelGenerator::Update() {
    const Player* player = Player::Instance();
    if (!player || !levelData) return;
    const engine::Vector2 cell = CellOf(player->transform().position());
    // Exact comparison works because both sides are rounded to whole numbers. Standing still in a
    // cell costs no map lookup.
    if (cell == currentTileVector) return;
    const int i = static_cast<int>(cell.x);
    const int j = static_cast<int>(cell.y);
    const auto found = spawnedTiles.find(CellKey(i, j));
    // A cell that was never laid gives a null current tile, and no ground is laid from it.
    currentTile = found == spawnedTiles.end() ? nullptr : found->second.Get();
    if (LevelTile* tile = currentTile.Get(); tile && !tile->Visited()) {
        tile->SetTileVisited();
        CreateSurroundingTiles(i, j);
    }
    currentTileVector = cell;
}

void LevelGenerator::CreateRandomObjective(engine::Vector2 spawnPosition) {
    const LevelDataHolder* data = LevelDataHolder::Instance();
    if (!data || data->LevelIndex() == 0) return; // not on the tutorial level
    // The probability is in percent: at 20, a roll of 12.5 places a circle and a roll of 20 does
    // not. No circle appears until the repair tutorial is done.
    const float r = engine::Random::Range(0.0f, 100.0f);
    if (!RepairTutorialDone() || r >= healObjectivePrefab.probability) return;
    // The offset is at most 25 on each axis and a tile reaches 50 from its centre, so the circle's
    // centre stays on its own tile.
    const float dx = engine::Random::Range(-objectiveRandomRange, objectiveRandomRange);
    const float dy = engine::Random::Range(-objectiveRandomRange, objectiveRandomRange);
    CreateObjective({spawnPosition.x + dx, spawnPosition.y + dy}, Objective::ObjectiveType::heal);
}

Objective* LevelGenerator::CreateObjective(engine::Vector2 spawnPosition,
                                           Objective::ObjectiveType objectiveType) {
    const ObjectivePrefab* prefab = nullptr;
    if (objectiveType == Objective::ObjectiveType::heal)
        prefab = &healObjectivePrefab;
    else if (objectiveType == Objective::ObjectiveType::money)
        prefab = &moneyObjectivePrefab;
    if (!prefab || !prefab->prefab) return nullptr;
    // Unlike the tiles, the copy is not made under the generator. It is counted for either kind,
    // even if it turns out to carry no Objective, in which case null is returned.
    engine::GameObject* made = prefab->prefab.InstantiateAt({spawnPosition.x, spawnPosition.y, 0.0f});
    ++objectivesSpawned;
    Objective* objective = made->GetComponent<Objective>();
    if (objective) objective->Activated.Add(this, &LevelGenerator::OnObjectiveActivated);
    return objective;
}

} // namespace game
