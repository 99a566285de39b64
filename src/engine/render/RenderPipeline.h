#pragma once

namespace engine {

// How the world is drawn: at a render scale, a fraction of the screen's pixels that is then
// stretched over the screen (fewer pixels to fill on a slow machine). The scale keeps to the
// pipeline's own range.
class RenderPipeline {
public:
    static constexpr float kMinRenderScale = 0.25f;
    static constexpr float kMaxRenderScale = 1.0f;

    float renderScale() const { return renderScale_; }
    // Clamped to the range; read the value back for what was taken.
    void SetRenderScale(float scale);

private:
    float renderScale_ = 1.0f;
};

} // namespace engine
