/*
 * Evaluates curves built from keys and compares single points with values worked out by hand,
 * covering linear, smooth and explicit tangents, unsorted keys and times beyond either end.
 */
#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

using engine::AnimationCurve;

TEST(AnimationCurve, HoldsTheEndValuesOutsideTheKeys) {
    AnimationCurve curve = AnimationCurve::Linear({{0.0f, 0.2f}, {1.0f, 0.8f}});
    EXPECT_FLOAT_EQ(curve.Evaluate(-3.0f), 0.2f);
    EXPECT_FLOAT_EQ(curve.Evaluate(7.0f), 0.8f);
    // A curve without keys evaluates to 0.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(1.0f).Evaluate(0.3f), 1.0f);
}

TEST(AnimationCurve, InterpolatesBetweenKeys) {
    struct Case {
        const char* name;
        AnimationCurve curve;
        float time;
        float expected;
    };
    // Unsorted keys are put in time order, so 0.25 lies a quarter of the way from 2 to 4, which is
    // 2.5. In the explicit case the fourth number is the slope leaving a key: at the midpoint a
    // slope of 2 adds 0.125 * 2 to the 0.5 of a flat ease, giving 0.75.
    const Case cases[] = {
        {"linear midpoint", AnimationCurve::Linear({{0.0f, 0.0f}, {1.0f, 1.0f}}), 0.5f, 0.5f},
        {"linear second segment", AnimationCurve::Linear({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}}), 0.75f,
         0.5f},
        {"keys given out of order", AnimationCurve::Linear({{1.0f, 4.0f}, {0.0f, 2.0f}}), 0.25f, 2.5f},
        // Flat ends ease in and out: a quarter of the way gives 0.15625 of the rise.
        {"smooth ease", AnimationCurve::Smooth({{0.0f, 0.0f}, {1.0f, 1.0f}}), 0.25f, 0.15625f},
        {"smooth passes through keys", AnimationCurve::Smooth({{0.0f, 0.0f}, {0.5f, 0.3f}, {1.0f, 1.0f}}),
         0.5f, 0.3f},
        {"explicit tangents", AnimationCurve({{0.0f, 0.0f, 0.0f, 2.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}), 0.5f,
         0.75f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.name;
}
