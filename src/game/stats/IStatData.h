#pragma once

#include "game/stats/StatValue.h"

namespace game {

// A source of stat values: the default stats, a vehicle, the skill tree, an upgrade.
class IStatData {
public:
    virtual ~IStatData() = default;
    // The source's own live list, not a copy.
    virtual const StatValueList& GetStatValues() const = 0;
};

} // namespace game
