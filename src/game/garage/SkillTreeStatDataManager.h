#pragma once

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "game/stats/StatData.h"

#include <vector>

namespace game {

class SkillStatData;

// Keeps the skill tree's accumulated bonus as one stat source that every run adds: built from
// the save once per app start, grown by every level bought since. Lives across scene loads.
class SkillTreeStatDataManager : public engine::Component,
                                 public engine::Singleton<SkillTreeStatDataManager> {
public:
    // Authored: every stat node of the game.
    std::vector<const SkillStatData*> skillStatDatas;

    const StatData& SkillTreeStatData() const { return skillTreeStatData; }
    void AddStatValue(StatValuePtr value) { skillTreeStatData.StatValues.push_back(std::move(value)); }
    // Takes the last occurrence of this very value out of the bonus.
    void RemoveStatValue(const StatValuePtr& value);
    // Each node's first stored-level values, node by node.
    void ResetStats();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    StatData skillTreeStatData;
};

} // namespace game
