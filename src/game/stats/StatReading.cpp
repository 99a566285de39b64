/*
 * Stateless arithmetic that turns stat sums into factors, counts and intervals.
 */
#include "game/stats/StatReading.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game::StatReading {

float Percent(float sum) {
    return sum / 100.0f;
}

int Count(float sum) {
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    // Clamping as double, which holds both int limits exactly, keeps the cast in range for huge
    // sums.
    return static_cast<int>(std::clamp(std::trunc(static_cast<double>(sum)), lowest, highest));
}

float DividedByPercent(float base, float percentSum) {
    // A base of 2 at 200 percent gives 1; at 0 the divisor becomes 1 and the result 200.
    return base * 100.0f / std::max(percentSum, kMinDivisorPercent);
}

float KeepFraction(float current, float previous, float next) {
    if (previous <= 0.0f) return current;
    // For example, 50 with the percentage going from 100 to 150 becomes 75.
    return current / previous * next;
}

} // namespace game::StatReading
