#pragma once

#include <memory>
#include <vector>

namespace game {

class Stat;

// One contribution to a stat. Sources and containers share it by reference and compare it by
// identity, so it is held through a pointer and never copied into a container.
struct StatValue {
    StatValue() = default;
    StatValue(const game::Stat& stat, float value) : Stat(&stat), Value(value) {}

    const game::Stat* Stat = nullptr;
    float Value = 0.0f; // may be negative
};

using StatValuePtr = std::shared_ptr<const StatValue>;
using StatValueList = std::vector<StatValuePtr>;

} // namespace game
