#pragma once

#include "engine/core/Component.h"

namespace game {

// Measures the frame rate over the first seconds of the very first level played and picks the
// render scale from it: a slow machine draws the world at fewer pixels, a fast one at all.
class AutoQualityAdjustment : public engine::Component {
public:
    static constexpr const char* InitFpsEvent = "InitFPS";
    static constexpr float kLowFps = 28.0f;
    static constexpr float kHighFps = 30.0f;
    static constexpr float kLowRenderScale = 0.6f;
    static constexpr float kHighRenderScale = 1.0f;

    // Authored
    float testTimeSpan = 3.0f;

    float averageFps() const { return 1.0f / (deltaTimesValue / deltaTimesCount); }

    void Start() override;
    void Update() override;

private:
    void Decide();

    float deltaTimesValue = 0.0f;
    float deltaTimesCount = 0.0f;
};

} // namespace game
