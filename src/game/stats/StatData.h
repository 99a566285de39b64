#pragma once

#include "game/stats/IStatData.h"

namespace game {

// A plain list of stat values; the skill tree rebuilds one from its levels.
class StatData : public IStatData {
public:
    StatValueList StatValues;

    const StatValueList& GetStatValues() const override { return StatValues; }
};

} // namespace game
