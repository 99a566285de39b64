/*
 * Spreads each source's values over one container per stat type and remembers which sources were
 * added. Containers appear on first request, from a listener or from AddStatData, while reading or
 * removing creates none. Sources are kept as plain pointers, so each must outlive its record here.
 */
#include "game/stats/StatController.h"

#include "engine/core/Log.h"
#include "game/stats/Stat.h"

#include <algorithm>

namespace game {

void StatController::AddStatData(const IStatData& statData) {
    for (const StatValuePtr& statValue : statData.GetStatValues()) {
        // A value without a stat fits no container.
        if (!statValue->Stat) {
            engine::Log::Warning(StatContainer::kAddMismatchWarning);
            // Values earlier in the list stay counted in their containers.
            return;
        }
        if (!GetStatContainer(statValue->Stat->Type)->AddStatValue(statValue)) return;
    }
    statDatas.push_back(&statData);
}

// The source's list must still hold the same value pointers as when it was added, since the
// containers search by pointer; remove a source before rebuilding its list.
void StatController::RemoveStatData(const IStatData& statData) {
    for (const StatValuePtr& statValue : statData.GetStatValues()) {
        auto found = statValue->Stat ? statContainers.find(statValue->Stat->Type) : statContainers.end();
        if (found == statContainers.end()) {
            engine::Log::Warning("StatController: Failed to remove stat-item! Stat-Type does not fit to any "
                                 "StatContainer-Type!");
            return;
        }
        if (!found->second->RemoveStatValue(statValue)) return;
    }
    auto recorded = std::find(statDatas.begin(), statDatas.end(), &statData);
    // Erases one record, so a source added twice remains listed once.
    if (recorded != statDatas.end()) statDatas.erase(recorded);
}

std::shared_ptr<StatContainer> StatController::GetStatContainer(StatType type) {
    auto [entry, created] = statContainers.try_emplace(type);
    // try_emplace leaves a null pointer for a new type, which must be filled before it is handed
    // out.
    if (created) entry->second = std::make_shared<StatContainer>(type);
    return entry->second;
}

float StatController::GetStatValue(StatType type) const {
    auto found = statContainers.find(type);
    return found == statContainers.end() ? 0.0f : found->second->Value();
}

void StatController::ResetStatController() {
    // Containers held elsewhere live on but receive no further values from here; listeners must
    // fetch the new ones.
    statContainers = ContainerMap{};
    statDatas = {};
}

} // namespace game
