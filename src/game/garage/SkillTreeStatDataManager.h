#pragma once

#include "engine/core/Component.h"
#include "game/stats/StatData.h"

namespace game {

// Keeps the skill tree's accumulated bonus as one stat source that every run adds. Lives across
// scene loads.
class SkillTreeStatDataManager : public engine::Component {
public:
    static SkillTreeStatDataManager* Instance();

    const StatData& SkillTreeStatData() const { return skillTreeStatData; }
    void AddStatValue(StatValuePtr value) { skillTreeStatData.StatValues.push_back(std::move(value)); }

    void Awake() override;
    void OnDestroy() override;

private:
    StatData skillTreeStatData;
};

} // namespace game
