/*
 * Tracks how far a skill node has been bought and whether its requirements are met. Init loads the
 * stored level and then evaluates the lock, which depends on the levels other nodes hold at that
 * moment. Buying and refunding both go through SetCurrentLevel, which stores the level, runs the
 * subclass hook and then tells the listeners.
 */
#include "game/garage/SkillData.h"

#include "engine/store/PreferenceStore.h"
#include "game/garage/GarageMenuController.h"

#include <algorithm>

namespace game {

int SkillLevelRequirement::RequiredLevel() const {
    if (requiredLevel == 0 && requiredSkill) return requiredSkill->MaxLevel();
    return requiredLevel;
}

// With 3 levels, level 0 gives index 0 and level 3 gives index 2. A node without levels gives -1,
// which callers must check.
int SkillData::IndexBasedOnLevel() const {
    return std::min(currentLevel, MaxLevel() - 1);
}

int SkillData::Cost() const {
    return currentLevel < MaxLevel() ? skillLevels[static_cast<std::size_t>(currentLevel)].cost : 0;
}

std::string SkillData::Description() const {
    const int index = IndexBasedOnLevel();
    return index >= 0 ? skillLevels[static_cast<std::size_t>(index)].description : std::string();
}

void SkillData::SetCurrentLevel(int value) {
    if (value == currentLevel || value < 0 || value > MaxLevel()) return;
    const int previous = currentLevel;
    currentLevel = value;
    engine::PreferenceStore::Instance()->SetInt(LevelKey(), value);
    // The hook runs before the events, so listeners already see what the subclass changed.
    HandleLevelChange(value, previous);
    OnLevelChange.Invoke(value, previous);
    if (IsMaxed()) OnLevelMax.Invoke();
}

void SkillData::SetIsUnlocked(bool value) {
    if (value == isUnlocked) return;
    isUnlocked = value;
    engine::PreferenceStore::Instance()->SetInt(UnlockedKey(), value ? 1 : 0);
    OnUnlockedChange.Invoke(value);
}

void SkillData::Init() {
    // A save edited by hand may hold any number; only levels the node has are read.
    currentLevel = std::clamp(engine::PreferenceStore::Instance()->GetInt(LevelKey(), 0), 0, MaxLevel());
    CheckLockedState();
}

bool SkillData::CheckLockedState() {
    isUnlocked = true;
    // One unmet requirement is enough to lock the node; entries without a skill are passed over.
    for (const SkillLevelRequirement& requirement : requiredSkills) {
        if (requirement.requiredSkill &&
            requirement.requiredSkill->CurrentLevel() < requirement.RequiredLevel()) {
            SetIsUnlocked(false);
            break;
        }
    }
    return isUnlocked;
}

bool SkillData::TryToBuySkill() {
    if (!isUnlocked) return false;
    GarageMenuController* garage = GarageMenuController::Instance();
    if (!garage || garage->Money() < Cost()) return false;
    // Paid before the level rises, because afterwards Cost() gives the price of the following
    // level.
    garage->SetMoney(garage->Money() - Cost());
    SetCurrentLevel(currentLevel + 1);
    return true;
}

void SkillData::Refund() {
    SetCurrentLevel(0);
    // At level 0 SetCurrentLevel returns before storing, so this write puts 0 under the key in
    // that case too.
    engine::PreferenceStore::Instance()->SetInt(LevelKey(), currentLevel);
    OnRefund.Invoke();
}

} // namespace game
