#pragma once

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "game/stats/StatData.h"

namespace game {

// Keeps the skill tree's accumulated bonus as one stat source that every run adds. Lives across
// scene loads.
class SkillTreeStatDataManager : public engine::Component,
                                 public engine::Singleton<SkillTreeStatDataManager> {
public:
    const StatData& SkillTreeStatData() const { return skillTreeStatData; }
    void AddStatValue(StatValuePtr value) { skillTreeStatData.StatValues.push_back(std::move(value)); }

    void Awake() override;
    void OnDestroy() override;

private:
    StatData skillTreeStatData;
};

} // namespace game
