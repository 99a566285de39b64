#pragma once

#include "engine/math/Vector3.h"

#include <algorithm>
#include <vector>

namespace engine {

// One value of a tween at a normalised time of its state (0 = start, 1 = end).
template <class T> struct TweenKey {
    float time = 0.0f;
    T value{};
};

// Keys sorted by time; linear between them, held flat before the first and after the last.
template <class T> struct TweenTrack {
    std::vector<TweenKey<T>> keys;

    bool empty() const { return keys.empty(); }
    T Evaluate(float t) const {
        auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                     [](float time, const TweenKey<T>& key) { return time < key.time; });
        if (next == keys.begin()) return keys.front().value;
        if (next == keys.end()) return keys.back().value;
        const TweenKey<T>& prev = *(next - 1);
        float u = (t - prev.time) / (next->time - prev.time);
        return prev.value + (next->value - prev.value) * u;
    }
};

// What a state animates: scale (a factor on the object's own), alpha (a factor on its colour's),
// offset (added to its position, world units or pixels for widgets). An empty track leaves the
// value to lower layers, or at its neutral value (scale one, alpha 1, offset zero).
struct AnimationClip {
    TweenTrack<Vector3> scale;
    TweenTrack<float> alpha;
    TweenTrack<Vector3> offset;
};

} // namespace engine
