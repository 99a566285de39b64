#pragma once

namespace game::StatReading {

// The smallest percentage a divisor is taken as: an attack-speed sum pushed to 0 or below by
// penalties slows a weapon to a hundredth of its pace instead of stopping it forever or making
// its interval negative.
inline constexpr float kMinDivisorPercent = 1.0f;

// A percentage sum as a factor: 100 leaves a base unchanged, an absent stat (0) makes it 0.
float Percent(float sum);
// A count stat as a whole number, truncated toward zero.
int Count(float sum);
// base × 100 / sum, the way an attack-speed percentage shortens an interval; the sum is taken
// as at least kMinDivisorPercent.
float DividedByPercent(float base, float percentSum);
// current / previous × next: keeps a value's share of its maximum when the maximum's
// percentage goes from previous to next. A previous sum of 0 or below leaves no share to keep,
// so the value stays.
float KeepFraction(float current, float previous, float next);

} // namespace game::StatReading
