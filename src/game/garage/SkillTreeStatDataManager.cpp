/*
 * Gathers the stat values of the bought skill levels into one flat list. ResetStats reads each
 * node's level straight from the store, so the nodes need not have run Init first. The list shares
 * its value pointers with the nodes, which lets RemoveStatValue find an entry by identity.
 */
#include "game/garage/SkillTreeStatDataManager.h"

#include "engine/scene/SceneManager.h"
#include "engine/store/PreferenceStore.h"
#include "game/garage/SkillStatData.h"

#include <algorithm>

namespace game {

void SkillTreeStatDataManager::Awake() {
    world().Scenes().DontDestroyOnLoad(*gameObject());
    Claim(this, Duplicate::RemoveObject);
}

void SkillTreeStatDataManager::Start() {
    ResetStats();
}

void SkillTreeStatDataManager::OnDestroy() {
    Release(this);
}

void SkillTreeStatDataManager::ResetStats() {
    skillTreeStatData.StatValues.clear();
    const engine::PreferenceStore& store = *engine::PreferenceStore::Instance();
    for (const SkillStatData* node : skillStatDatas) {
        const StatValueList& values = node->statData.StatValues;
        // With 3 values, a stored 5 takes all 3 and a stored -1 takes none.
        const int stored = std::clamp(store.GetInt(node->LevelKey(), 0), 0, static_cast<int>(values.size()));
        skillTreeStatData.StatValues.insert(skillTreeStatData.StatValues.end(), values.begin(),
                                            values.begin() + stored);
    }
}

void SkillTreeStatDataManager::RemoveStatValue(const StatValuePtr& value) {
    auto& values = skillTreeStatData.StatValues;
    const auto found = std::find(values.rbegin(), values.rend(), value);
    // The base of a reverse iterator is one element further on, so it is advanced once before
    // converting to hit the found element.
    if (found != values.rend()) values.erase(std::next(found).base());
}

} // namespace game
