/*
 * Places a rectangle around its pivot and measures how far its farthest corner lies from there.
 */
#include "engine/render/RectangleRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void RectangleRenderer::AddTo(WorldMesh& mesh) const {
    LocalFrame frame = Frame();
    Vector2 low{-pivot.x * size.x, -pivot.y * size.y};
    Vector2 high = low + size;
    mesh.AddRect(frame, low, high, color);
}

float RectangleRenderer::LocalReach() const {
    Vector2 low{pivot.x * size.x, pivot.y * size.y};
    // Distances from the pivot to either side: a size of 3 by 4 with pivot 0, 0 reaches 5.
    Vector2 high = size - low;
    return Vector2{std::max(std::fabs(low.x), std::fabs(high.x)),
                   std::max(std::fabs(low.y), std::fabs(high.y))}
        .magnitude();
}

} // namespace engine
