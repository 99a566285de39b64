#pragma once

#include "engine/core/Event.h"
#include "game/garage/SkillLevel.h"

#include <string>
#include <vector>

namespace game {

// A node of the skill tree, bought level by level with the garage's money. Its bought level is
// kept in the save; whether it is unlocked is evaluated from its requirements.
class SkillData {
public:
    static constexpr const char* KeyPrefix = "Skill_";

    virtual ~SkillData() = default;

    engine::Event<int, int> OnLevelChange; // new level, previous level
    engine::Event<> OnLevelMax;
    engine::Event<bool> OnUnlockedChange;
    engine::Event<> OnRefund;

    // Authored
    std::string displayName;
    std::string Identifier; // unique among nodes; part of the save keys
    std::string icon;
    std::vector<SkillLevelRequirement> requiredSkills; // checked in order
    std::vector<SkillLevel> skillLevels;               // in buying order

    virtual std::string DisplayName() const { return displayName; }
    virtual std::string Icon() const { return icon; }
    virtual std::string Description() const;

    const std::string& Id() const { return Identifier; }
    const std::vector<SkillLevelRequirement>& RequiredSkills() const { return requiredSkills; }
    int MaxLevel() const { return static_cast<int>(skillLevels.size()); }
    // The price of the next level; 0 once the node is full.
    int Cost() const;
    int CurrentLevel() const { return currentLevel; }
    bool IsMaxed() const { return currentLevel == MaxLevel(); }
    bool IsUnlocked() const { return isUnlocked; }

    std::string LevelKey() const { return KeyPrefix + Identifier + "_CurrentLevel"; }
    std::string UnlockedKey() const { return KeyPrefix + Identifier + "_IsUnlocked"; }

    // Loads the stored level and evaluates the lock.
    void Init();
    // Buys the next level when unlocked and affordable.
    bool TryToBuySkill();
    bool CheckLockedState();
    // Back to level 0; no money is given back.
    void Refund();

protected:
    // The level being offered, or the last one once the node is full.
    int IndexBasedOnLevel() const;
    virtual void HandleLevelChange(int /*newLevel*/, int /*previousLevel*/) {}

private:
    void SetCurrentLevel(int value);
    void SetIsUnlocked(bool value);

    int currentLevel = 0;
    bool isUnlocked = false;
};

} // namespace game
