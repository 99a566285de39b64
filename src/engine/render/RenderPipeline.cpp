/*
 * Stores the render scale clamped to its range; NaN leaves the previous scale standing.
 */
#include "engine/render/RenderPipeline.h"

#include <algorithm>
#include <cmath>

namespace engine {

void RenderPipeline::SetRenderScale(float scale) {
    if (std::isnan(scale)) return;
    renderScale_ = std::clamp(scale, kMinRenderScale, kMaxRenderScale);
}

} // namespace engine
