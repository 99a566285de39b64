/*
 * Keeps a list of contributions and their sum in step, refusing values of another stat type. Both
 * are updated before listeners are told, so a handler that reads Value() sees the new sum.
 */
#include "game/stats/StatContainer.h"

#include "engine/core/Log.h"
#include "game/stats/Stat.h"

#include <algorithm>

namespace game {

bool StatContainer::Fits(const StatValue& statValue) const {
    return statValue.Stat && statValue.Stat->Type == statContainerType;
}

bool StatContainer::AddStatValue(const StatValuePtr& statValue) {
    if (!Fits(*statValue)) {
        engine::Log::Warning(kAddMismatchWarning);
        return false;
    }
    statValues.push_back(statValue);
    value += statValue->Value;
    // The previous sum is worked back from the new one: adding 20 to 100 raises (120, 100).
    OnValueChanged.Invoke(value, value - statValue->Value);
    return true;
}

bool StatContainer::RemoveStatValue(const StatValuePtr& statValue) {
    if (!Fits(*statValue)) {
        engine::Log::Warning(
            "StatContainer: Failed to remove statvalue! Stat-Type does not fit to StatContainer-Type!");
        return false;
    }
    // Looks for the same pointer that was added, not an equal value, and takes away one
    // occurrence.
    auto found = std::find(statValues.begin(), statValues.end(), statValue);
    if (found == statValues.end()) {
        engine::Log::Warning("StatContainer: Failed to remove statvalue! Stat-Value not found!");
        return false;
    }
    statValues.erase(found);
    // Subtracts the amount as it is now, so Value must not change between adding and removing.
    value -= statValue->Value;
    OnValueChanged.Invoke(value, value + statValue->Value);
    return true;
}

} // namespace game
