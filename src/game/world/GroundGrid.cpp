/*
 * Draws one square of ground and its grid lines as children, then keeps the whole patch centred
 * near the main camera. Because LateUpdate moves it only by multiples of cellSize, the lines land
 * where others were and the jump does not show.
 */
#include "game/world/GroundGrid.h"

#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RectangleRenderer.h"

#include <cmath>

namespace game {

void GroundGrid::Awake() {
    engine::World& world = engine::World::Current();
    auto* ground = world.CreateGameObject("Ground", &transform())->AddComponent<engine::RectangleRenderer>();
    ground->size = {extent * 2.0f, extent * 2.0f};
    ground->color = groundColor;
    ground->sortingOrder = -20;
    // cellSize must be above zero or the loop never ends. At 10 with an extent of 120, v takes 25
    // values, giving 50 lines.
    for (float v = -extent; v <= extent; v += cellSize) {
        for (bool alongX : {true, false}) {
            auto* line = world.CreateGameObject("Line", &transform())->AddComponent<engine::LineRenderer>();
            line->points = alongX ? std::vector<engine::Vector2>{{-extent, v}, {extent, v}}
                                  : std::vector<engine::Vector2>{{v, -extent}, {v, extent}};
            line->width = 0.15f;
            line->color = lineColor;
            line->sortingOrder = -10;
        }
    }
}

void GroundGrid::LateUpdate() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    // A camera at x 37 puts the patch at 40, and one at 34 puts it at 30.
    const engine::Vector3 seen = camera->transform().position();
    transform().SetPosition(
        {std::round(seen.x / cellSize) * cellSize, std::round(seen.y / cellSize) * cellSize, 0.0f});
}

} // namespace game
