/*
 * Builds keyframe curves and samples them. The constructor sorts the keys, the factories then
 * derive tangents from neighbouring keys, and Evaluate relies on the same order for its binary
 * search.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>

namespace engine {

namespace {

float Slope(const AnimationCurve::Key& a, const AnimationCurve::Key& b) {
    float span = b.time - a.time;
    // Keys that share a time get a flat slope instead of a division by zero.
    return span > 0.0f ? (b.value - a.value) / span : 0.0f;
}

} // namespace

AnimationCurve::AnimationCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
    // The stable sort keeps keys of equal time in the order given, so two of them can form a step;
    // between the ends, the later one applies at that exact time.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(std::vector<Key> points) {
    AnimationCurve curve(std::move(points));
    auto& k = curve.keys_;
    for (std::size_t i = 0; i + 1 < k.size(); ++i) {
        float s = Slope(k[i], k[i + 1]);
        k[i].outTangent = s;
        k[i + 1].inTangent = s;
    }
    return curve;
}

AnimationCurve AnimationCurve::Smooth(std::vector<Key> points) {
    AnimationCurve curve(std::move(points));
    auto& k = curve.keys_;
    for (std::size_t i = 0; i < k.size(); ++i) {
        float s = (i > 0 && i + 1 < k.size()) ? Slope(k[i - 1], k[i + 1]) : 0.0f;
        k[i].inTangent = s;
        k[i].outTangent = s;
    }
    return curve;
}

AnimationCurve AnimationCurve::Constant(float value) {
    return AnimationCurve({Key{0.0f, value}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The end checks above ensure that a key exists on both sides of time, so next - 1 and next
    // are both valid.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Key& key) { return t < key.time; });
    const Key& a = *(next - 1);
    const Key& b = *next;
    float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    float t = (time - a.time) / span;
    float t2 = t * t;
    float t3 = t2 * t;
    float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
    float h10 = t3 - 2.0f * t2 + t;
    float h01 = -2.0f * t3 + 3.0f * t2;
    float h11 = t3 - t2;
    // Tangents are slopes per unit of time, so they are scaled by span to match t in 0..1. Halfway
    // along, the four weights are 0.5, 0.125, 0.5 and -0.125.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

} // namespace engine
