#pragma once

#include "engine/core/Event.h"
#include "game/stats/StatType.h"
#include "game/stats/StatValue.h"

namespace game {

// The running sum of one stat type.
class StatContainer {
public:
    static constexpr const char* kAddMismatchWarning =
        "StatContainer: Failed to add stat! Stat-Type does not fit to StatContainer-Type!";

    explicit StatContainer(StatType type) : statContainerType(type) {}

    // (new value, previous value), raised after the sum changed.
    engine::Event<float, float> OnValueChanged;

    bool AddStatValue(const StatValuePtr& statValue);
    bool RemoveStatValue(const StatValuePtr& statValue);

    float Value() const { return value; }
    StatType StatContainerType() const { return statContainerType; }

private:
    bool Fits(const StatValue& statValue) const;

    float value = 0.0f;
    StatType statContainerType;
    StatValueList statValues; // counted contributions in the order added; repeats count again
};

} // namespace game
