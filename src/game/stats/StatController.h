#pragma once

#include "game/stats/IStatData.h"
#include "game/stats/StatContainer.h"
#include "game/stats/StatType.h"

#include <map>
#include <memory>
#include <vector>

namespace game {

// Sums every added source per stat type. Containers are shared so a listener that keeps one
// can still unsubscribe after the controller reset or went away.
class StatController {
public:
    using ContainerMap = std::map<StatType, std::shared_ptr<StatContainer>>;

    // Adds each value in list order; stops at the first refused one without recording the source.
    void AddStatData(const IStatData& statData);
    // The reverse; stops at the first value it cannot take away, leaving the source recorded.
    void RemoveStatData(const IStatData& statData);
    // The container for the type, created empty when missing, so listeners can subscribe early.
    std::shared_ptr<StatContainer> GetStatContainer(StatType type);
    // The sum for the type, 0 without a container (none is created).
    float GetStatValue(StatType type) const;
    // Drops every container and source; old containers' listeners are not notified.
    void ResetStatController();

    const ContainerMap& StatContainers() const { return statContainers; }
    const std::vector<const IStatData*>& StatDatas() const { return statDatas; }

private:
    ContainerMap statContainers;
    std::vector<const IStatData*> statDatas;
};

} // namespace game
