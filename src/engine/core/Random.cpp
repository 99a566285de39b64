/*
 * Draws numbers, circle points and sphere points from one shared four-word state. Each draw
 * advances that state through Next, so adding or reordering calls changes what follows.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {

namespace {
std::uint32_t s[4] = {123456789u, 362436069u, 521288629u, 88675123u};
}

// Never leaves the state all zero, where Next would give 0 forever: seed 0 makes s[1] 1.
void Random::InitState(std::uint32_t seed) {
    // Seed spreading as a Mersenne-style linear recurrence.
    s[0] = seed;
    s[1] = s[0] * 1812433253u + 1u;
    s[2] = s[1] * 1812433253u + 1u;
    s[3] = s[2] * 1812433253u + 1u;
}

std::uint32_t Random::Next() {
    std::uint32_t t = s[0] ^ (s[0] << 11);
    s[0] = s[1];
    s[1] = s[2];
    s[2] = s[3];
    s[3] = s[3] ^ (s[3] >> 19) ^ t ^ (t >> 8);
    return s[3];
}

float Random::value() { return static_cast<float>(Next() & 0x7FFFFFu) / static_cast<float>(0x7FFFFF); }

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    auto span = static_cast<std::uint32_t>(maxExclusive - minInclusive);
    return minInclusive + static_cast<int>(Next() % span);
}

Vector2 Random::onUnitCircle() {
    float a = Range(0.0f, 2.0f * Mathf::PI);
    return {std::cos(a), std::sin(a)};
}

// The square root spreads points evenly by area: a value of 0.25 gives radius 0.5, which encloses
// a quarter of the disc.
Vector2 Random::insideUnitCircle() { return onUnitCircle() * std::sqrt(value()); }

Vector3 Random::insideUnitSphere() {
    float z = Range(-1.0f, 1.0f);
    Vector2 ring = onUnitCircle() * std::sqrt(1.0f - z * z);
    // The cube root does the same for volume: 0.125 gives radius 0.5.
    return Vector3{ring.x, ring.y, z} * std::cbrt(value());
}

} // namespace engine
