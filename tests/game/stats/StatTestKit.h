/*
 * Builds stats and shared values for the stat tests and records container events, so whole
 * sequences of sums can be compared.
 */
#pragma once

#include "game/stats/Stat.h"
#include "game/stats/StatContainer.h"
#include "game/stats/StatValue.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace statkit {

inline game::Stat MakeStat(game::StatType type, std::string name = "stat") {
    game::Stat stat;
    stat.Type = type;
    stat.DisplayName = std::move(name);
    return stat;
}

// Each call makes a separate object, even for equal arguments.
inline game::StatValuePtr Value(const game::Stat& stat, float value) {
    return std::make_shared<const game::StatValue>(stat, value);
}

// Records every (new, previous) pair a container raises.
struct ChangeLog {
    std::vector<std::pair<float, float>> changes;
    // The listener keeps this log's address, so the log must not move or end before the
    // container's last event.
    void Watch(game::StatContainer& container) {
        container.OnValueChanged.Add([this](float now, float before) { changes.emplace_back(now, before); });
    }
};

} // namespace statkit
