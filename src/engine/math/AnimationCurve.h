#pragma once

#include <vector>

namespace engine {

// A curve of keys (time, value, tangents) evaluated by cubic Hermite interpolation between
// neighbouring keys, holding the end values outside the keyed range.
class AnimationCurve {
public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        float inTangent = 0.0f;
        float outTangent = 0.0f;
    };

    AnimationCurve() = default;
    // Keys are sorted by time.
    explicit AnimationCurve(std::vector<Key> keys);

    // Straight segments between the points: each tangent is the slope of its segment.
    static AnimationCurve Linear(std::vector<Key> points);
    // Smooth through the points: each inner tangent is the slope across its neighbours, the
    // end tangents are flat.
    static AnimationCurve Smooth(std::vector<Key> points);
    static AnimationCurve Constant(float value);

    // An empty curve reads 0.
    float Evaluate(float time) const;
    const std::vector<Key>& keys() const { return keys_; }

private:
    std::vector<Key> keys_;
};

} // namespace engine
