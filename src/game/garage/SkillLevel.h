#pragma once

#include <string>

namespace game {

class SkillData;

// One level of a skill node: what it says and what it costs.
struct SkillLevel {
    std::string description;
    int cost = 0; // money

    const std::string& Description() const { return description; }
    int Cost() const { return cost; }
};

// A level another node must reach first; level 0 stands for the whole node bought.
struct SkillLevelRequirement {
    const SkillData* requiredSkill = nullptr;
    int requiredLevel = 0;

    const SkillData* RequiredSkill() const { return requiredSkill; }
    int RequiredLevel() const;
};

} // namespace game
